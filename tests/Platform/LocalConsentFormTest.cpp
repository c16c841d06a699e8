// The desktop consent service puts its forms on screen and waits for the user's answer:
// either answer is a choice made, saved for the next start, and changed again through the
// privacy options.
#include <gtest/gtest.h>

#include <optional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Save/SaveStore.h"
#include "Platform/Ads/AdPresenter.h"
#include "Platform/Ads/LocalConsent.h"

namespace {

class LocalConsentForm : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        Settings.FormRequired = true;
        Settings.DelaySeconds = 0.5f;
        platform::AdPresenter::SetConsentFormPresenter([this](const platform::ConsentForm& f) { Shown = f; });
    }
    void TearDown() override { platform::AdPresenter::SetConsentFormPresenter({}); }
    void Update(platform::LocalConsent& consent) {
        consent.Update({}, [](std::optional<std::string>) {});
        Rt.StepSeconds(1.0f);
    }

    engine::Runtime Rt;
    platform::ConsentSettings Settings;
    std::optional<platform::ConsentForm> Shown;
};

TEST_P(LocalConsentForm, TheAnswerIsAChoiceKeptForTheNextStart) {
    const bool consents = GetParam();
    {
        platform::LocalConsent consent(Settings);
        Update(consent);
        EXPECT_EQ(consent.GetConsentStatus(), platform::ConsentStatus::Required);
        EXPECT_FALSE(consent.CanRequestAds());
        int done = 0;
        consent.LoadAndShowConsentFormIfRequired([&](std::optional<std::string> error) {
            EXPECT_FALSE(error);
            ++done;
        });
        Rt.StepSeconds(1.0f);
        ASSERT_TRUE(Shown);
        EXPECT_EQ(Shown->Kind, platform::ConsentFormKind::Consent);
        EXPECT_EQ(done, 0) << "the form waits for the user";
        Shown->Answer(consents);
        Shown->Answer(!consents);  // a second tap is no second answer
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(consent.CanRequestAds()) << "either answer lets adverts be requested";
        EXPECT_EQ(consent.Consented(), consents);
    }
    // The next start: the choice is remembered and no form is asked for.
    platform::LocalConsent again(Settings);
    EXPECT_TRUE(again.CanRequestAds());
    EXPECT_EQ(again.Consented(), consents);
    Update(again);
    Shown.reset();
    again.LoadAndShowConsentFormIfRequired([](std::optional<std::string>) {});
    Rt.StepSeconds(1.0f);
    EXPECT_FALSE(Shown);
    // The privacy options show the earlier choice and change it.
    again.ShowPrivacyOptionsForm([](std::optional<std::string>) {});
    ASSERT_TRUE(Shown);
    EXPECT_EQ(Shown->Kind, platform::ConsentFormKind::PrivacyOptions);
    EXPECT_EQ(Shown->Current, consents);
    Shown->Answer(!consents);
    EXPECT_EQ(again.Consented(), !consents);
}

INSTANTIATE_TEST_SUITE_P(Answers, LocalConsentForm, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "consent" : "do_not_consent"; });

}  // namespace
