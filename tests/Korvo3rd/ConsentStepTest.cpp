#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsController.h"
#include "ServicesFixture.h"

namespace {

class ConsentStep : public ServicesFixture {
protected:
    pd::ScriptedConsent* InstallConsent() {
        auto c = std::make_unique<pd::ScriptedConsent>();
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
    consent->CallbackDelay = 0.5f;
    Boot();
    Rt().StepFrames(2);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);  // the game waits for consent
    EXPECT_FALSE(Mediation->IsInitialized());
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Mediation->IsInitialized());
    EXPECT_EQ(Backfill->InitializeCalls(), 1);
    EXPECT_EQ(Backfill->TestDeviceIds().front(), "SIMULATOR");
    EXPECT_EQ(consent->LastParameters.TestDeviceHashedIds.size(), 2u);
    // The started services load adverts right away.
    EXPECT_GE(Mediation->LoadCalls(Format::Interstitial), 1);
    EXPECT_GE(Backfill->LoadCalls(platform::FullScreenKind::Interstitial), 1);
}

TEST_F(ConsentStep, ReturningUserStartsOnFirstFrameAndNotAgainAfterGathering) {
    pd::ScriptedConsent* consent = InstallConsent();
    consent->CanRequestBefore = true;
    consent->CallbackDelay = 2.0f;
    Boot();
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(Backfill->InitializeCalls(), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Rt().StepSeconds(3.0f);
    EXPECT_EQ(consent->UpdateCalls, 1);
    EXPECT_EQ(Backfill->InitializeCalls(), 1);
}

TEST_F(ConsentStep, RequiredFormIsShownBeforeTheServicesStart) {
    pd::ScriptedConsent* consent = InstallConsent();
    consent->StatusAfterUpdate = platform::ConsentStatus::Required;
    Boot();
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(consent->FormShows, 1);
    EXPECT_EQ(Backfill->InitializeCalls(), 1);
}

TEST_F(ConsentStep, ConsentErrorIsLoggedAndTheServicesStartAnyway) {
    pd::ScriptedConsent* consent = InstallConsent();
    consent->UpdateError = "network down";
    engine::LogCapture log;
    Boot();
    Rt().StepSeconds(1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to gather consent with error: network down"));
    EXPECT_EQ(Backfill->InitializeCalls(), 1);
}

TEST_F(ConsentStep, SilentConsentServiceResumesPlayAfterThirtyRealSeconds) {
    pd::ScriptedConsent* consent = InstallConsent();
    consent->Answers = false;
    Boot();
    Rt().StepSeconds(29.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Rt().StepSeconds(2.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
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
    EXPECT_FALSE(controller->IsInitialized().has_value());
    Backfill->InitializeAnswer = true;
    controller->InitializeGoogleMobileAds();
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(controller->IsInitialized(), std::optional<bool>(true));
    EXPECT_EQ(Backfill->InitializeCalls(), 2);
}

}  // namespace

namespace {

// The test device id reaches the consent request from the settings file alone: the id the
// settings give, or none at all, never one written into the code.
TEST_F(ConsentStep, TheTestDeviceIdComesFromTheSettingsOnly) {
    for (const char* id : {"A1B2C3D4", ""}) {
        SCOPED_TRACE(id);
        pd::ScriptedConsent* consent = InstallConsent();
        Settings.Backfill.TestDeviceId = id;
        Boot();
        Rt().StepSeconds(1.0f);
        std::vector<std::string> expected{"SIMULATOR"};
        if (*id) expected.push_back(id);
        EXPECT_EQ(consent->LastParameters.TestDeviceHashedIds, expected);
        EXPECT_EQ(Backfill->TestDeviceIds(), expected);
    }
}

}  // namespace
