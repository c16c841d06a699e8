// The consent step that starts the advert services. On its first frame the game waits
// (time scale 0, at most 30 s of real time) while consent is gathered; then the mediation
// service (AdsManager::Init) and the backfill network start, once per run. A returning user
// whose consent already allows adverts gets them started on the first frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Korvo3rd/Ads/TimeScaleHold.h"
#include "MyLib/Util/Singleton.h"

namespace Korvo::GoogleMobileAds {

class GoogleMobileAdsController : public Singleton<GoogleMobileAdsController> {
public:
    /// Starts the advert services unless a start is running or done.
    void InitializeGoogleMobileAds();
    /// Shows the privacy-options form (the settings panel's privacy button).
    void OpenPrivacyOptions();
    /// Developer aids, not called by the game: ask for consent again as from the EEA, open
    /// the network's ad inspector, forget the consent given.
    void TestConsentForm();
    void OpenAdInspector();
    void ResetConsentInformation();

    /// Test device ids for the consent debug settings and the backfill request configuration:
    /// "SIMULATOR" and the settings' device id.
    static std::vector<std::string> TestDeviceIds();
    static void SetTestDeviceId(std::string hashedId);
    /// nullopt: not started; false: starting; true: the backfill network is up.
    std::optional<bool> IsInitialized() const { return _isInitialized; }
    bool IsDidResumeGame() const { return _isDidResumeGame; }

    static constexpr float kConsentWaitSeconds = 30.0f;

protected:
    void Start() override;

private:
    bool _isDidResumeGame = false;
    std::optional<bool> _isInitialized;
    TimeScaleHold _consentHold;               // the wait for consent, released once it is over
    static inline std::string _testDeviceId;  // from the backfill settings
};

}  // namespace Korvo::GoogleMobileAds
