// A place where a native advert appears, drawn by the game's own widgets (see
// NativeAdsViewBase). Panels toggle whether it can be tapped (a covered advert must not
// take taps); OnActiveNativeAds does it for every enabled view at once (the connectivity
// gate and the rating panel raise it).
#pragma once

#include "Korvo3rd/Ads/Native/NativeAdsViewBase.h"

class NativeAdsUI : public NativeAdsViewBase {
public:
    static inline engine::Event<bool> OnActiveNativeAds;

    void SetActiveNativeAds(bool isActive) { ApplyActiveNativeAds(isActive); }

    /// Editor field, kept for the scenes that set it; a failed load is never retried.
    void SetAutoReloadOnFailed(bool value) { _autoReloadOnFailed = value; }
    bool AutoReloadOnFailed() const { return _autoReloadOnFailed; }
    int CurIDIndex() const { return _curIDIndex; }

protected:
    void Start() override;
    engine::Event<bool>& ActiveEvent() const override { return OnActiveNativeAds; }
    bool ListensOwnImpressions() const override { return false; }
    const char* ClassName() const override { return "NativeAdsUI"; }

private:
    bool _autoReloadOnFailed = false;
    int _curIDIndex = 0;
};
