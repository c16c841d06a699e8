// The services object, remote configuration over a scripted service, the attribution
// check and the revenue currency.
#include <filesystem>
#include <optional>

#include "Engine/Core/Log.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/FirebaseManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Platform/RemoteConfig/LocalRemoteConfig.h"
#include "ServicesFixture.h"

namespace {

// Checks the booted services from outside: remote values before and after a fetch, the organic
// check on attribution data, and the parameters logged for ad revenue. Most tests call Boot,
// script a double or feed a manager directly, step the simulated clock where a fetch is involved,
// then read back values, saved keys, log lines or recorded events. Anything that Boot reads, such
// as the remote config flag or a saved value, has to be set before it.
class Services : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        WithRemoteConfig = true;
    }
    static int64_t Capping() {
        // The fallback of -1 differs from both the shipped 30 and the server's 45, so a missing
        // variable cannot pass for either.
        return RemoteConfigControl::GetLong(EnumRemoteVarible::inter_ad_capping_time, -1);
    }
};

TEST_F(Services, TheServicesObjectHoldsEveryManager) {
    Boot();
    EXPECT_NE(AdsManager::Instance(), nullptr);
    EXPECT_NE(AdmobManager::Instance(), nullptr);
    EXPECT_NE(AnalyticsManager::Instance(), nullptr);
    EXPECT_NE(FirebaseManager::Instance(), nullptr);
    EXPECT_NE(RemoteConfigControl::Instance(), nullptr);
    EXPECT_NE(AdjustManager::Instance(), nullptr);
    // Two managers reporting the same game object shows that they are components of one services
    // object.
    EXPECT_EQ(AdsManager::Instance()->GetGameObject(), RemoteConfigControl::Instance()->GetGameObject());
}

struct FetchCase {
    const char* Name;
    pd::FetchOutcome Outcome;
    int64_t CappingAfter;  // the server says 45; shipped 30
    bool Saved;
};

class RemoteFetch : public Services, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteFetch, OnlyASuccessfulFetchChangesAndSavesValues) {
    const FetchCase& c = GetParam();
    Boot();
    // Set after Boot but before the clock moves, so the value is in place when the fetch starts.
    Remote->Server["inter_ad_capping_time"] = "45";
    Remote->NextFetch(c.Outcome);
    EXPECT_EQ(Capping(), 30) << "the shipped default before any fetch";
    int done = 0;
    // The handler captures a local counter by reference, so it has to be unsubscribed before the
    // test returns.
    RemoteConfigControl::OnFetchDone.Subscribe(this, [&] { ++done; });
    Rt().StepSeconds(2.0f);  // the analytics service gets ready and starts the fetch
    RemoteConfigControl::OnFetchDone.Unsubscribe(this);
    EXPECT_EQ(Remote->FetchCalls(), 1) << c.Name;
    EXPECT_EQ(done, 1) << c.Name << ": raised whatever the outcome";
    EXPECT_EQ(Capping(), c.CappingAfter) << c.Name;
    // The save key is the prefix RemoteVariable_ followed by the variable's name. Its absence
    // after the other outcomes means a shipped default is not written as if it had been fetched.
    EXPECT_EQ(engine::SaveStore::HasKey("RemoteVariable_inter_ad_capping_time"), c.Saved) << c.Name;
    EXPECT_EQ(Remote->Defaults().count("level_show_rate"), 1u) << "every default is registered";
}

// The server offers 45 in each case, but it is taken and saved on success alone; the other four
// outcomes keep 30 and leave no key. The lambda turns each case's name into the suffix of its test
// name.
INSTANTIATE_TEST_SUITE_P(Outcomes, RemoteFetch,
                         ::testing::Values(FetchCase{"success", pd::FetchOutcome::Success, 45, true},
                                           FetchCase{"throttled", pd::FetchOutcome::Throttled, 30, false},
                                           FetchCase{"failed", pd::FetchOutcome::Failed, 30, false},
                                           FetchCase{"pending", pd::FetchOutcome::Pending, 30, false},
                                           FetchCase{"canceled", pd::FetchOutcome::Canceled, 30, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Services, AThrottledFetchSaysUntilWhen) {
    engine::LogCapture log;
    Boot();
    Remote->NextFetch(pd::FetchOutcome::Throttled);
    Rt().StepSeconds(2.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Fetch throttled until 2026-03-10 12:30:00"));
}

TEST_F(Services, ALaunchAfterAFetchReadsTheSavedValueOffline) {
    // Written before Boot, as an earlier launch with a successful fetch would have left it.
    engine::SaveStore::SetLong("RemoteVariable_inter_ad_capping_time", 45);
    WithRemoteConfig = false;  // offline: no service answers
    Boot();
    Rt().StepSeconds(2.0f);
    EXPECT_EQ(Capping(), 45);
}

TEST_F(Services, NoRemoteValuesFileOnTheDesktopIsAWarningNotAnError) {
    const auto dir = std::filesystem::temp_directory_path() / "feather-no-remote-values";
    std::filesystem::create_directories(dir);
    // The directory stays but the file must be gone, since the path is fixed and an earlier run
    // could have left one there.
    std::filesystem::remove(dir / "remote_config.json");
    platform::RemoteConfigSettings settings;  // the shipped source: remote_config.json
    platform::LocalRemoteConfig config(settings, dir);
    engine::LogCapture log;
    // Empty until the callback runs, so the assertion below tells a callback that never came from
    // one that reported a state, and guards the dereference.
    std::optional<platform::FetchTaskState> state;
    config.FetchAsync(0.0, [&](platform::FetchTaskState s) { state = s; });
    Rt().StepFrames(2);
    ASSERT_TRUE(state);
    EXPECT_EQ(*state, platform::FetchTaskState::Faulted);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "remote_config.json"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Services, AttributionChangeMakesAnUncheckedUserNonOrganicOncePerRun) {
    Boot();
    AdjustManager* adjust = AdjustManager::Instance();
    adjust->OnAttributionChange(std::nullopt);  // nothing yet: the check waits for data
    EXPECT_FALSE(AdjustManager::IsCheckedUserOrganic());
    platform::Attribution paid{std::string("Campaign X"), std::string("some_network"), "spring"};
    adjust->OnAttributionChange(paid);
    EXPECT_TRUE(AdjustManager::IsCheckedUserOrganic());
    EXPECT_FALSE(AdjustManager::IsUserOrganic());
    // Run once: a later answer from the test network changes nothing this run.
    AdjustManager::SetIsCheckedUserOrganic(false);
    platform::Attribution test{std::string("Organic"), std::string("adjust_sdk_test"), ""};
    // Clearing the flag does not reopen the check. Had this call been processed, the flag would be
    // true again; it stays false, and the user stays non-organic from the first answer.
    adjust->OnAttributionChange(test);
    EXPECT_FALSE(AdjustManager::IsUserOrganic());
    EXPECT_FALSE(AdjustManager::IsCheckedUserOrganic());
}

TEST_F(Services, BackfillRevenueKeepsTheAdvertsOwnCurrency) {
    Boot();
    AnalyticsManager::LogAdImpressionAdmob(
        "INTERS", platform::AdValue{1500, "EUR", platform::AdValuePrecision::Precise},
        platform::ResponseInfo{"r", "s", "Local"});
    const auto revenue = Analytics->Named("ad_revenue_sdk");
    // Stops the test here if the count is wrong, because the loop below indexes the first event.
    ASSERT_EQ(revenue.size(), 1u);
    std::string currency;
    double value = 0.0;
    for (const auto& p : revenue[0].Parameters) {
        // std::get throws if the parameter holds another type, so this also checks that the
        // currency is logged as text and the value as a double.
        if (p.Name == platform::kParameterCurrency) currency = std::get<std::string>(p.Value);
        if (p.Name == platform::kParameterValue) value = std::get<double>(p.Value);
    }
    EXPECT_EQ(currency, "EUR");
    // The advert's value is given in millionths of the currency unit: 1500 / 1,000,000 = 0.0015
    // EUR.
    EXPECT_DOUBLE_EQ(value, 0.0015);
}

}  // namespace
