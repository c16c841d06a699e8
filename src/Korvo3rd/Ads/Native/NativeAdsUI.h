// A place where a native advert may appear. Panels toggle whether it can be tapped (a
// covered advert must not take taps); OnActiveNativeAds does it for every enabled view.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

class NativeAdsUI : public engine::Component {
public:
    static inline engine::Event<bool> OnActiveNativeAds;

    void SetActiveNativeAds(bool isActive);
    bool IsActiveNativeAds() const { return _isActive; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isActive = true;
};
