/*
 * Drives the local ad, notification and store review services through engine frames and checks
 * their callbacks and the records they leave on disk. Each test creates an engine::Runtime first,
 * and work that a service defers arrives while the test steps that runtime. The ad tests collect
 * events through subscriptions on the ad object itself. The notification and review tests share a
 * fixture that points the service hub at a temporary folder, then read the device file back and
 * filter its lines by kind.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/RatingKorvo/InAppReview.h"
#include "Platform/Ads/LocalMediationAds.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Review/LocalStoreReview.h"
#include "Platform/Settings/JsonLinesFile.h"
#include "Platform/Settings/ServiceHub.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Reads the file afresh on each call, so a later call also sees records added since, and keeps
// them in file order. A line without a kind counts as the empty string and so matches no named
// kind.
std::vector<nlohmann::json> OfKind(const std::filesystem::path& file, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& line : platform::JsonLinesFile::ReadAll(file))
        if (line.value("kind", "") == kind) out.push_back(line);
    return out;
}

TEST(LocalMediationAds, InterstitialLoadsAfterItsDelayAndClosesAfterItsShowTime) {
    engine::Runtime rt;
    platform::MediationSettings s;
    s.InitDelaySeconds = 0.5f;
    s.Interstitial.LoadDelaySeconds = 2.0f;
    // A full rate leaves nothing to chance, because the rest of the test needs this one load to
    // succeed.
    s.Interstitial.FillRate = 1.0;
    s.Interstitial.ShowSeconds = 5.0f;
    s.Interstitial.Revenue = 0.012;
    platform::LocalMediationAds ads(s);
    std::vector<std::string> events;
    double revenue = 0.0;
    ads.Interstitial.Loaded.Subscribe(&ads, [&](std::string, platform::AdInfo) { events.push_back("loaded"); });
    ads.Interstitial.Displayed.Subscribe(&ads, [&](std::string, platform::AdInfo) { events.push_back("displayed"); });
    ads.Interstitial.RevenuePaid.Subscribe(&ads, [&](std::string, platform::AdInfo i) { revenue = i.Revenue; });
    ads.Interstitial.Hidden.Subscribe(&ads, [&](std::string, platform::AdInfo) { events.push_back("hidden"); });

    ads.Initialize();
    EXPECT_FALSE(ads.IsInitialized());
    rt.StepSeconds(0.6f);
    ASSERT_TRUE(ads.IsInitialized());
    ads.LoadInterstitial("inter");
    // The load delay is 2.0 seconds: 1.5 is still too early, and the next 0.6 brings the total to
    // 2.1.
    rt.StepSeconds(1.5f);
    EXPECT_FALSE(ads.IsInterstitialReady("inter"));
    rt.StepSeconds(0.6f);
    EXPECT_TRUE(ads.IsInterstitialReady("inter"));
    ads.ShowInterstitial("inter", "Back_home");
    EXPECT_EQ(events, std::vector<std::string>({"loaded"}));  // never inside the call
    // Showing uses up the loaded advert at once, even though the displayed event has yet to
    // arrive.
    EXPECT_FALSE(ads.IsInterstitialReady("inter"));
    // The show lasts 5.0 seconds, so after 4.0 the advert is still up, and the 1.5 that follow
    // bring the total to 5.5 and close it.
    rt.StepSeconds(4.0f);
    EXPECT_EQ(events, std::vector<std::string>({"loaded", "displayed"}));
    EXPECT_DOUBLE_EQ(revenue, 0.012);
    rt.StepSeconds(1.5f);
    EXPECT_EQ(events, std::vector<std::string>({"loaded", "displayed", "hidden"}));
}

TEST(LocalMediationAds, NoFillAndNotStartedLoadsFailAndShowingNothingFailsToDisplay) {
    engine::Runtime rt;
    platform::MediationSettings s;
    s.InitDelaySeconds = 0.0f;
    s.Rewarded.FillRate = 0.0;
    s.Rewarded.LoadDelaySeconds = 0.1f;
    platform::LocalMediationAds ads(s);
    std::vector<int32_t> loadErrors;
    int displayFailed = 0;
    ads.Rewarded.LoadFailed.Subscribe(&ads, [&](std::string, platform::AdError e) { loadErrors.push_back(e.Code); });
    ads.Rewarded.DisplayFailed.Subscribe(&ads, [&](std::string, platform::AdError, platform::AdInfo) { ++displayFailed; });
    ads.LoadRewardedAd("reward");  // before the service started
    ads.Initialize();
    // Even a zero start delay needs frames to run before the service counts as started.
    rt.StepFrames(2);
    ads.LoadRewardedAd("reward");
    rt.StepSeconds(0.5f);
    ASSERT_EQ(loadErrors.size(), 2u);
    EXPECT_NE(loadErrors[0], loadErrors[1]);  // not started is told apart from no fill
    // Both loads failed, so there is nothing to show. The refusal arrives through DisplayFailed
    // and is counted after two more frames.
    ads.ShowRewardedAd("reward", "Shop_unlock_skin");
    rt.StepFrames(2);
    EXPECT_EQ(displayFailed, 1);
}

TEST(LocalMediationAds, PendingCallbacksDoNotOutliveTheService) {
    engine::Runtime rt;
    platform::MediationSettings s;
    s.InitDelaySeconds = 0.5f;
    auto ads = std::make_unique<platform::LocalMediationAds>(s);
    ads->Initialize();
    // Destroys the service while its 0.5 second start is still pending; the runtime then steps a
    // full second, past the moment the callback would have been due.
    ads.reset();
    EXPECT_NO_FATAL_FAILURE(rt.StepSeconds(1.0f));
}

// Resets the service hub before and after each test, so a service installed by one test cannot
// reach the next. The folder is a member, so it still exists while TearDown runs and is deleted
// with the fixture.
class DeviceRecord : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        platform::ServiceHub::Reset();
        platform::ServiceHub::SetDataDir(_dir.Path(), "device.jsonl");
    }
    void TearDown() override { platform::ServiceHub::Reset(); }
    testsupport::TempDir _dir;
};

TEST_F(DeviceRecord, NotificationsAreScheduledOnTheirChannelAndOpeningIsRecorded) {
    engine::Runtime rt;
    platform::LocalNotifications n;
    EXPECT_EQ(n.Send({"Hi", "Come back", 100}, "channel_id"), -1);  // channel not registered yet
    n.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 4});
    // This is the one accepted send. The refused one above must leave no record, which is why a
    // single scheduled line is expected below and the cancel record counts 1.
    const int32_t id = n.Send({"Cluck!", "Your chicken misses you", 1'700'000'000, "", "", "3", 0}, "channel_id");
    EXPECT_GT(id, 0);
    n.RequestPermission();
    // The answer to a permission request is deferred like the other callbacks: pending right after
    // the call, allowed once frames have run.
    EXPECT_EQ(n.GetPermissionStatus(), platform::PermissionStatus::RequestPending);
    rt.StepFrames(2);
    EXPECT_EQ(n.GetPermissionStatus(), platform::PermissionStatus::Allowed);
    EXPECT_FALSE(n.GetLastIntentData());
    n.OpenFromNotification("3");
    EXPECT_EQ(n.GetLastIntentData(), std::optional<std::string>("3"));
    n.CancelAll();

    const auto file = platform::ServiceHub::DeviceFilePath();
    const auto scheduled = OfKind(file, "notification_scheduled");
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0]["channel"], "channel_id");
    EXPECT_EQ(scheduled[0]["title"], "Cluck!");
    EXPECT_EQ(scheduled[0]["fire_time"], 1'700'000'000);
    EXPECT_EQ(scheduled[0]["intent_data"], "3");
    EXPECT_EQ(OfKind(file, "notification_channel").at(0)["importance"], 4);
    EXPECT_EQ(OfKind(file, "notification_opened").at(0)["intent_data"], "3");
    EXPECT_EQ(OfKind(file, "notifications_cancelled").at(0)["count"], 1);
}

// Fails the request inside the call and hands over no ticket, so there is nothing to launch.
// OpenUrl forwards to a real local review object, which writes the open_url record the test looks
// for.
struct FailingReview : platform::IStoreReview {
    void RequestReviewFlow(std::function<void(std::optional<platform::ReviewTicket>, platform::ReviewErrorCode)> f) override {
        f(std::nullopt, platform::ReviewErrorCode::ErrorRequestingFlow);
    }
    void LaunchReviewFlow(const platform::ReviewTicket&, std::function<void(platform::ReviewErrorCode)>) override {}
    void OpenUrl(const std::string& url) override { _local.OpenUrl(url); }
    platform::LocalStoreReview _local{0.0f};
};

TEST_F(DeviceRecord, ReviewFlowRunsAndAFailedRequestOpensTheStorePage) {
    engine::Runtime rt;
    InAppReview::SetAppId("com.korvo.feather");
    platform::ServiceHub::SetStoreReview(std::make_unique<platform::LocalStoreReview>(0.5f));
    InAppReview::StartRequestReview();
    // The time must cover two steps in a row, the request and then the review flow, since both
    // records are checked.
    rt.StepSeconds(1.5f);
    const auto file = platform::ServiceHub::DeviceFilePath();
    EXPECT_EQ(OfKind(file, "review_request").size(), 1u);
    EXPECT_EQ(OfKind(file, "review_flow").size(), 1u);
    EXPECT_TRUE(OfKind(file, "open_url").empty());

    platform::ServiceHub::SetStoreReview(std::make_unique<FailingReview>());
    // No frames are stepped after this call, because FailingReview answers synchronously. The
    // open_url list was empty before, so the single entry must come from this fallback.
    InAppReview::StartRequestReview();
    const auto opened = OfKind(file, "open_url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], "market://details?id=com.korvo.feather");

    platform::LocalStoreReview review(0.0f);
    review.OpenUrl("market://x\r\nforged");  // a control character: refused, not recorded
    EXPECT_EQ(OfKind(file, "open_url").size(), 1u);
}

}  // namespace
