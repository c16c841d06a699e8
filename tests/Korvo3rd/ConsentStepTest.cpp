/*
 * Plays the launch through the consent step on scripted doubles and checks when the advert
 * services may start. InstallConsent hands a scripted consent service and a scripted backfill
 * network to ServiceHub, a test sets how they will answer, and Boot with the Rt() steps then runs
 * the launch on simulated time. Results are read back from the doubles' call counts and last
 * parameters, from the mediation double and from the engine's time scale, which is 0 while the
 * game waits. The doubles go in before Boot, because the launch itself talks to them.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Privacy/ButtonPrivacyOption.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsConsentController.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsController.h"
#include "ServicesFixture.h"

namespace {

class ConsentStep : public ServicesFixture {
protected:
    // ServiceHub owns both doubles after this, and the test keeps plain pointers for scripting and
    // counting. A further call makes a new pair and points Backfill at the new one, so its counts
    // start again from zero.
    pd::ScriptedConsent* InstallConsent() {
        auto c = std::make_unique<pd::ScriptedConsent>();
        // Taken before the move below, which leaves c empty.
        auto* raw = c.get();
        platform::ServiceHub::SetConsent(std::move(c));
        auto b = std::make_unique<pd::ScriptedBackfillAds>();
        Backfill = b.get();
        platform::ServiceHub::SetBackfill(std::move(b));
        return raw;
    }
    pd::ScriptedBackfillAds* Backfill = nullptr;
};

TEST_F(ConsentStep, GatheredConsentStartsBothAdServicesOnce) {
    pd::ScriptedConsent* consent = InstallConsent();
    // The answer comes after half a second: two frames still find it pending, and the one-second
    // step goes past it.
    consent->CallbackDelay = 0.5f;
    Boot();
    Rt().StepFrames(2);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);  // the game waits for consent
    EXPECT_FALSE(Mediation->IsInitialized());
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Mediation->IsInitialized());
    EXPECT_EQ(Backfill->InitializeCalls(), 1);
    // The simulator's id leads the list. The consent request holds two ids because the one from
    // the settings follows it.
    EXPECT_EQ(Backfill->TestDeviceIds().front(), "SIMULATOR");
    EXPECT_EQ(consent->LastParameters.TestDeviceHashedIds.size(), 2u);
    // The started services load adverts right away.
    EXPECT_GE(Mediation->LoadCalls(Format::Interstitial), 1);
    // At least one load, not exactly one, since a service may load again within the stepped
    // second.
    EXPECT_GE(Backfill->LoadCalls(platform::FullScreenKind::Interstitial), 1);
}

TEST_F(ConsentStep, ReturningUserStartsOnFirstFrameAndNotAgainAfterGathering) {
    pd::ScriptedConsent* consent = InstallConsent();
    // Consent known from an earlier session lets the services start while this launch's update is
    // still running. The count is already 1 at 0.5 s, though the answer is due at 2 s.
    consent->CanRequestBefore = true;
    consent->CallbackDelay = 2.0f;
    Boot();
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(Backfill->InitializeCalls(), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // This brings the time to 3.5 s, past the late answer, so an unchanged count of 1 shows that
    // the answer did not start the backfill a second time.
    Rt().StepSeconds(3.0f);
    EXPECT_EQ(consent->UpdateCalls, 1);
    EXPECT_EQ(Backfill->InitializeCalls(), 1);
}

TEST_F(ConsentStep, RequiredFormIsShownBeforeTheServicesStart) {
    pd::ScriptedConsent* consent = InstallConsent();
    // With this status the update alone does not finish the step: a form has to be shown as well,
    // and the second stepped below has room for both.
    consent->StatusAfterUpdate = platform::ConsentStatus::Required;
    Boot();
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(consent->FormShows, 1);
    EXPECT_EQ(Backfill->InitializeCalls(), 1);
}

TEST_F(ConsentStep, ConsentErrorIsLoggedAndTheServicesStartAnyway) {
    pd::ScriptedConsent* consent = InstallConsent();
    consent->UpdateError = "network down";
    // Opened before Boot, so that it also catches what the launch logs.
    engine::LogCapture log;
    Boot();
    Rt().StepSeconds(1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to gather consent with error: network down"));
    EXPECT_EQ(Backfill->InitializeCalls(), 1);
}

TEST_F(ConsentStep, SilentConsentServiceResumesPlayAfterThirtyRealSeconds) {
    pd::ScriptedConsent* consent = InstallConsent();
    // The consent service never calls back, which leaves the time limit as the way out of the
    // wait.
    consent->Answers = false;
    Boot();
    // The two steps end at 29 s and 31 s, one on each side of the limit. The limit has to run on
    // real time, as scaled time stands still at a scale of 0.
    Rt().StepSeconds(29.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Rt().StepSeconds(2.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Running out of time gives back play but not consent, so neither service is started.
    EXPECT_FALSE(Mediation->IsInitialized());
    EXPECT_EQ(Backfill->InitializeCalls(), 0);
}

TEST_F(ConsentStep, FailedBackfillStartMayBeRetried) {
    InstallConsent();
    Backfill->InitializeAnswer = false;
    Boot();
    Rt().StepSeconds(1.0f);
    auto* controller = Korvo::GoogleMobileAds::GoogleMobileAdsController::Instance();
    ASSERT_TRUE(controller);
    // The state is an optional: it is empty after a failed start and holds true after a good one.
    // The empty state leaves the way open for another attempt.
    EXPECT_FALSE(controller->IsInitialized().has_value());
    Backfill->InitializeAnswer = true;
    controller->InitializeGoogleMobileAds();
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(controller->IsInitialized(), std::optional<bool>(true));
    // The failed start counts too: one call from Boot and one from the retry.
    EXPECT_EQ(Backfill->InitializeCalls(), 2);
}

}  // namespace

namespace {

// The test device id reaches the consent request from the settings file alone: the id the
// settings give, or none at all, never one written into the code.
TEST_F(ConsentStep, TheTestDeviceIdComesFromTheSettingsOnly) {
    for (const char* id : {"A1B2C3D4", ""}) {
        SCOPED_TRACE(id);
        // New doubles for each id, so the parameters read below belong to this round's Boot.
        pd::ScriptedConsent* consent = InstallConsent();
        Settings.Backfill.TestDeviceId = id;
        Boot();
        Rt().StepSeconds(1.0f);
        // Whole vectors are compared, so the order matters too: the simulator first, then the
        // settings' id, the same for consent and backfill.
        std::vector<std::string> expected{"SIMULATOR"};
        if (*id) expected.push_back(id);
        EXPECT_EQ(consent->LastParameters.TestDeviceHashedIds, expected);
        EXPECT_EQ(Backfill->TestDeviceIds(), expected);
    }
}

}  // namespace

namespace {

// Until consent is in, neither network is asked for anything: not the screen's banner, not
// the launch's app-open advert, not the interstitials.
TEST_F(ConsentStep, NothingIsRequestedBeforeConsent) {
    pd::ScriptedConsent* consent = InstallConsent();
    consent->Answers = false;
    Boot();
    // A requested banner would load at once, so an empty list at the end means that none was asked
    // for, not that one was still loading.
    Backfill->BannerLoadsAfterQueue = pd::LoadOutcome::Ready;
    AdmobManager::Instance()->ShowBanner(true);
    Rt().StepSeconds(5.0f);
    AdmobManager::Instance()->ShowBanner(false);
    AdsManager::Instance()->ShowAOA(true);
    // Together with the 5 s above this makes 35 s, past the 30 s limit. The requests must
    // therefore stay held back even after play has resumed without an answer.
    Rt().StepSeconds(30.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "play resumed after the wait";
    for (auto kind : {platform::FullScreenKind::Interstitial, platform::FullScreenKind::InterstitialImage,
                      platform::FullScreenKind::Rewarded, platform::FullScreenKind::AppOpen}) {
        EXPECT_EQ(Backfill->LoadCalls(kind), 0) << platform::ToString(kind);
    }
    EXPECT_TRUE(Backfill->Banners().empty());
    EXPECT_EQ(Mediation->LoadCalls(Format::Interstitial), 0);
    EXPECT_EQ(Mediation->LoadCalls(Format::Banner), 0);
}

TEST_F(ConsentStep, PrivacyButtonOpensThePrivacyOptionsForm) {
    pd::ScriptedConsent* consent = InstallConsent();
    consent->PrivacyOptionsRequired = true;
    Boot();
    // Lets the consent step finish, so that the controller's status reflects the scripted
    // requirement.
    Rt().StepSeconds(0.5f);
    auto* consentController = Korvo::GoogleMobileAds::GoogleMobileAdsConsentController::Instance();
    ASSERT_TRUE(consentController);
    EXPECT_TRUE(consentController->PrivacyButtonStatus());
    engine::GameObject* object = engine::GameObject::Create("PrivacyButton");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<Korvo::GoogleMobileAds::ButtonPrivacyOption>()->SetButton(button);
    // Opened after the launch, so the messages found below come from the button press.
    engine::LogCapture log;
    ASSERT_TRUE(button->Press());
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(consent->PrivacyFormShows, 1) << "one tap, one form";
    EXPECT_TRUE(log.Contains("Showing privacy options form."));
    EXPECT_TRUE(log.Contains("Privacy form opened successfully."));
}

// The developer's consent check forgets the consent and asks again as from the EEA, with the
// settings' device as the only test device.
TEST_F(ConsentStep, TestConsentFormAsksAgainAsFromTheEea) {
    pd::ScriptedConsent* consent = InstallConsent();
    Settings.Backfill.TestDeviceId = "333422B3F7088CEC57E7E9C24342C760";
    Boot();
    Rt().StepSeconds(0.5f);
    // The launch has made its own update by now; the difference from this count belongs to
    // TestConsentForm.
    const int updates = consent->UpdateCalls;
    // Changed after the launch, so that the one form counted below comes from the developer's
    // check and not from Boot.
    consent->StatusAfterUpdate = platform::ConsentStatus::Required;
    Korvo::GoogleMobileAds::GoogleMobileAdsController::Instance()->TestConsentForm();
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(consent->UpdateCalls, updates + 1);
    EXPECT_EQ(consent->LastParameters.Geography, platform::DebugGeography::EEA);
    // Unlike the launch's request, this one leaves out the simulator's id.
    EXPECT_EQ(consent->LastParameters.TestDeviceHashedIds,
              std::vector<std::string>{"333422B3F7088CEC57E7E9C24342C760"});
    EXPECT_EQ(consent->FormShows, 1);
}

}  // namespace
