/*
 * Routes a tap on the button to the GoogleMobileAdsController that exists at that moment, so a tap
 * with none does nothing.
 */
#include "Korvo3rd/Ads/Privacy/ButtonPrivacyOption.h"

#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsController.h"

namespace Korvo::GoogleMobileAds {

void ButtonPrivacyOption::SetButton(engine::Button* button) {
    _btn = engine::Ref<engine::Button>(button);
    // Before Awake the button is only stored, because Awake does the binding.
    if (IsAwake()) Bind();
}

void ButtonPrivacyOption::Awake() {
    // The object's own button is looked up only when none was set earlier.
    if (!_btn.Get()) _btn = engine::Ref<engine::Button>(GetGameObject()->GetComponent<engine::Button>());
    Bind();
}

void ButtonPrivacyOption::Bind() {
    engine::Button* button = _btn.Get();
    if (!button) {
        engine::Log::Error("ButtonPrivacyOption on '{}' has no button", GetGameObject()->Name());
        return;
    }
    button->OnClick.Unsubscribe(this);  // bound once, however often the button is set
    button->Bind(kHandler, this, [] {
        if (GoogleMobileAdsController* controller = GoogleMobileAdsController::Instance()) {
            controller->OpenPrivacyOptions();
        }
    });
}

}  // namespace Korvo::GoogleMobileAds
