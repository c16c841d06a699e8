/*
 * Copies the consent controller's current status to a button object and two callbacks, with the
 * subscription held only between enable and disable.
 */
#include "Korvo3rd/Ads/Privacy/ButtonPrivacyOptionChecker.h"

#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsConsentController.h"

namespace Korvo::GoogleMobileAds {

void ButtonPrivacyOptionChecker::OnEnable() {
    GoogleMobileAdsConsentController::OnChangePrivacyButtonStatus.Subscribe(this, [this] { Apply(); });
    // Catches up on changes raised while this was disabled.
    Apply();
}

void ButtonPrivacyOptionChecker::OnDisable() {
    GoogleMobileAdsConsentController::OnChangePrivacyButtonStatus.Unsubscribe(this);
}

void ButtonPrivacyOptionChecker::Apply() {
    const GoogleMobileAdsConsentController* consent = GoogleMobileAdsConsentController::Instance();
    const bool on = consent && consent->PrivacyButtonStatus();
    if (engine::GameObject* button = _buttonPrivacyOption.Get()) button->SetActive(on);
    // Runs on every Apply, so a callback can repeat for an unchanged state.
    if (on && _onButtonStatusOn) _onButtonStatusOn();
    if (!on && _onButtonStatusOff) _onButtonStatusOff();
}

}  // namespace Korvo::GoogleMobileAds
