// Shows the privacy-options button only while the consent service asks for the entry
// (GoogleMobileAdsConsentController::PrivacyButtonStatus): on each change while enabled, and
// at once when enabled, so a panel opened later shows the right state. The two events let
// the panel lay itself out for either state.
#pragma once

#include <functional>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

namespace Korvo::GoogleMobileAds {

class ButtonPrivacyOptionChecker : public engine::Component {
public:
    /// Editor fields: the button object to show or hide, and what else follows each state.
    void SetButtonPrivacyOption(engine::GameObject* button) {
        _buttonPrivacyOption = engine::Ref<engine::GameObject>(button);
    }
    void SetOnButtonStatusOn(std::function<void()> fn) { _onButtonStatusOn = std::move(fn); }
    void SetOnButtonStatusOff(std::function<void()> fn) { _onButtonStatusOff = std::move(fn); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    engine::Ref<engine::GameObject> _buttonPrivacyOption;
    std::function<void()> _onButtonStatusOn;
    std::function<void()> _onButtonStatusOff;
};

}  // namespace Korvo::GoogleMobileAds
