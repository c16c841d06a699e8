// The privacy-options button: a tap opens the consent service's privacy-options form
// (GoogleMobileAdsController::OpenPrivacyOptions). Bound to its button when created.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

namespace engine {
class Button;
}

namespace Korvo::GoogleMobileAds {

class ButtonPrivacyOption : public engine::Component {
public:
    static constexpr const char* kHandler = "OnClickPrivacyOption";
    /// Editor field: the button (default: the one on this object).
    void SetButton(engine::Button* button);

protected:
    void Awake() override;

private:
    void Bind();
    engine::Ref<engine::Button> _btn;
};

}  // namespace Korvo::GoogleMobileAds
