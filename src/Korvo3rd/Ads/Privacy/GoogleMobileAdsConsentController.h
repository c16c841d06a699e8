// Gathers the user's advertising consent through the consent service and tracks whether the
// privacy-options entry must be offered. With no consent service installed, gathering
// completes at once without error (nothing can be asked).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "MyLib/Util/Singleton.h"

namespace Korvo::GoogleMobileAds {

class GoogleMobileAdsConsentController : public Singleton<GoogleMobileAdsConsentController> {
public:
    /// The privacy-options entry must be offered.
    bool PrivacyButtonStatus() const { return _privacyButtonStatus; }
    static inline engine::Event<> OnChangePrivacyButtonStatus;
    bool CanRequestAds() const;

    /// Completes with an error message, or nullopt once ads may be requested (or the form closed).
    void GatherConsent(std::function<void(std::optional<std::string>)> onComplete);
    void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onComplete);
    void ResetConsentInformation();
    void UpdatePrivacyButton();

    /// The developer's consent check: forgets the consent, then asks again as from the EEA
    /// with `testDeviceId` as the only test device, showing the form.
    void TestConsentForm(const std::string& testDeviceId);

protected:
    void Start() override;

private:
    bool _privacyButtonStatus = false;
};

}  // namespace Korvo::GoogleMobileAds
