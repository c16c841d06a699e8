/*
 * Holds the game's time while consent is gathered, then starts the ad services in order:
 * AdsManager, the backfill network and, once the network reports success, AdmobManager. Start can
 * reach InitializeGoogleMobileAds twice, early when consent already allows ads and again when
 * gathering completes, and _isInitialized makes the second call return unless the first attempt
 * failed. The remaining methods mostly pass requests on to the consent controller or the network.
 */
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsConsentController.h"
#include "Platform/Settings/ServiceHub.h"

namespace Korvo::GoogleMobileAds {

void GoogleMobileAdsController::Start() {
    _consentHold.Take();
    // The wait runs on real time, because a timer on scaled time would stand still while the hold
    // keeps the scale at 0. It only ends the pause: the services still start when gathering
    // completes.
    Invoke(
        [this] {
            if (!_isDidResumeGame) _consentHold.Release();
        },
        kConsentWaitSeconds, true);
    // Set before either start below, so the ids are in place when the network initializes.
    if (platform::IBackfillAds* network = platform::ServiceHub::Backfill()) {
        network->SetTestDeviceIds(TestDeviceIds());
    }
    GoogleMobileAdsConsentController* consent = GoogleMobileAdsConsentController::Instance();
    if (consent && consent->CanRequestAds()) InitializeGoogleMobileAds();
    engine::Log::Info("Google Mobile Ads gathering consent.");
    if (!consent) {
        InitializeGoogleMobileAds();
        return;
    }
    engine::Ref<GoogleMobileAdsController> self(this);
    consent->GatherConsent([self](std::optional<std::string> error) {
        if (error) {
            engine::Log::Error("Failed to gather consent with error: {}", *error);
        } else {
            platform::IConsent* c = platform::ServiceHub::Consent();
            engine::Log::Info("Google Mobile Ads consent updated: {}",
                              c ? platform::ToString(c->GetConsentStatus()) : "Unknown");
        }
        // Runs after an error too, so failed consent gathering still ends the wait and starts the
        // services.
        if (self) self->InitializeGoogleMobileAds();
    });
}

void GoogleMobileAdsController::InitializeGoogleMobileAds() {
    // The first call ends the wait, whether or not the network then starts; later calls skip this.
    if (!_isDidResumeGame) {
        _isDidResumeGame = true;
        _consentHold.Release();
    }
    // Any value blocks: false while a start is running, true when done. Only nullopt, before the
    // first attempt or after a failure, goes on.
    if (_isInitialized.has_value()) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->Init();
    // Set before Initialize, so a call arriving before its callback returns at the check above.
    _isInitialized = false;
    engine::Log::Info("Google Mobile Ads Initializing.");
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    if (!network) {
        engine::Log::Error("Google Mobile Ads initialization failed.");
        // Back to nullopt so that a later call can try again.
        _isInitialized.reset();
        return;
    }
    engine::Ref<GoogleMobileAdsController> self(this);
    network->Initialize([self](std::optional<platform::InitializationStatus> status) {
        if (!self) return;
        if (!status) {
            engine::Log::Error("Google Mobile Ads initialization failed.");
            self->_isInitialized.reset();
            return;
        }
        for (const auto& [adapter, state] : status->AdapterStates)
            engine::Log::Info("Adapter {} is {}", adapter, state);
        engine::Log::Info("Google Mobile Ads initialization complete.");
        self->_isInitialized = true;
        if (AdmobManager* admob = AdmobManager::Instance()) admob->Init();
    });
}

std::vector<std::string> GoogleMobileAdsController::TestDeviceIds() {
    std::vector<std::string> ids{"SIMULATOR"};
    // With the id "abc" set the list is SIMULATOR, abc; with none set it is SIMULATOR alone.
    if (!_testDeviceId.empty()) ids.push_back(_testDeviceId);
    return ids;
}

void GoogleMobileAdsController::SetTestDeviceId(std::string hashedId) {
    _testDeviceId = std::move(hashedId);
}

void GoogleMobileAdsController::TestConsentForm() {
    if (GoogleMobileAdsConsentController* consent = GoogleMobileAdsConsentController::Instance()) {
        consent->TestConsentForm(_testDeviceId);
    }
}

void GoogleMobileAdsController::ResetConsentInformation() {
    if (GoogleMobileAdsConsentController* consent = GoogleMobileAdsConsentController::Instance()) {
        consent->ResetConsentInformation();
    }
}

void GoogleMobileAdsController::OpenPrivacyOptions() {
    GoogleMobileAdsConsentController* consent = GoogleMobileAdsConsentController::Instance();
    if (!consent) return;
    consent->ShowPrivacyOptionsForm([](std::optional<std::string> error) {
        if (error)
            engine::Log::Error("Failed to show consent privacy form with error: {}", *error);
        else
            engine::Log::Info("Privacy form opened successfully.");
    });
}

void GoogleMobileAdsController::OpenAdInspector() {
    engine::Log::Info("Opening ad Inspector.");
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    if (!network) return;
    network->OpenAdInspector([](std::optional<platform::AdError> error) {
        if (error)
            engine::Log::Error("Ad Inspector failed to open with error: {}", error->Message);
        else
            engine::Log::Info("Ad Inspector opened successfully.");
    });
}

}  // namespace Korvo::GoogleMobileAds
