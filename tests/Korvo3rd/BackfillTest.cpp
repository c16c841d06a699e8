// The backfill network over scripted doubles and simulated time: the screen banner's refresh
// and its hand-over to the mediation banner, the app-open advert's expiry on the calendar
// clock, the interstitial's one continuation per request and its reload only on demand, and
// the dormant rewarded advert.
#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WallClock.h"
#include "Korvo3rd/Ads/AdmobAOAManager.h"
#include "Korvo3rd/Ads/AdmobBannerLoader.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/BannerAdsLoader.h"
#include "Korvo3rd/Ads/TimeScaleHold.h"
#include "ServicesFixture.h"

namespace {

using platform::FullScreenKind;

constexpr const char* kMediationBanner = "0f1e2d3c4b5a6978";  // the shipped mediation banner unit

// Starts both advert networks and offers short checks of which banner has the screen. Tests that
// need a slow network start call Boot() themselves, because Start() expects both networks ready
// after 0.2 s.
class BackfillNetwork : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        WithBackfill = true;
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        engine::Time::SetTimeScale(1.0f);
    }
    /// Boots and lets the consent step start both networks (no consent service: at once);
    /// `answers` queues what the network's first loads get.
    void Start(const std::function<void()>& answers = {}) {
        // The order matters: the doubles exist after Boot(), and the first loads go out during the
        // step, so answers have to be queued between the two.
        Boot();
        if (answers) answers();
        Rt().StepSeconds(0.2f);
        ASSERT_TRUE(Admob().IsInitialized());
        ASSERT_TRUE(Mediation->IsInitialized());
    }
    AdmobManager& Admob() { return *AdmobManager::Instance(); }
    // The two overloads pick the stored type. A plain int literal would be ambiguous between
    // int64_t and bool, which is why callers write int64_t{30}.
    static void SetRemote(const char* name, int64_t value) {
        engine::SaveStore::SetLong(std::string("RemoteVariable_") + name, value);
    }
    static void SetRemote(const char* name, bool value) {
        engine::SaveStore::SetBool(std::string("RemoteVariable_") + name, value);
    }
    bool CollapsibleOnScreen() const { return Backfill->BannersShowing() > 0; }
    bool MediationOnScreen() const { return Mediation->IsBannerShowing(kMediationBanner); }
    // Adds up the loads of all banner records, so the count holds whether a refresh reloads a
    // banner or makes a new one.
    int BannerLoads() const {
        int loads = 0;
        for (const auto& banner : Backfill->Banners()) loads += banner->Loads;
        return loads;
    }
};

// ---- The screen's banner ----

// Every 30 s a collapsible banner loads and stays 6 s, then the mediation banner has the
// screen until the next one: never both, never neither once the first hand-over is done.
TEST_F(BackfillNetwork, EachRefreshShowsTheCollapsibleSixSecondsThenTheMediationBanner) {
    SetRemote("time_refresh_banner", int64_t{30});
    Start();
    // Answers the loads that come after the queued ones, so each refresh gets a banner without the
    // test having to count them in advance.
    Backfill->BannerLoadsAfterQueue = pd::LoadOutcome::Ready;
    Admob().ShowBanner(true);
    struct Run {
        double Start, End;
    };
    // Each run is one unbroken stretch with the collapsible banner on screen, sampled every 0.1 s.
    std::vector<Run> collapsibleRuns;
    const double step = 0.1;
    bool was = false;
    for (double t = 0.0; t < 95.0; t += step) {
        Rt().StepSeconds(static_cast<float>(step));
        const bool collapsible = CollapsibleOnScreen();
        const bool mediation = MediationOnScreen();
        ASSERT_FALSE(collapsible && mediation) << "both banners at " << t;
        // Before the first collapsible banner appears the screen may be empty while it loads, so
        // the rule that one banner is up starts with the first run.
        if (!collapsibleRuns.empty()) {
            ASSERT_TRUE(collapsible || mediation) << "no banner at " << t;
        }
        // A change from hidden to shown opens a new run, and each further sample that finds the
        // banner moves the end of that run.
        if (collapsible && !was) collapsibleRuns.push_back({t, t});
        if (collapsible) collapsibleRuns.back().End = t;
        was = collapsible;
    }
    ASSERT_EQ(collapsibleRuns.size(), 4u);  // at 0, 30, 60 and 90 s
    for (size_t i = 0; i < collapsibleRuns.size(); ++i) {
        // The last run is left out because it starts near 90 s and sampling stops at 95 s, before
        // its six seconds are over.
        if (i + 1 < collapsibleRuns.size()) {
            EXPECT_NEAR(collapsibleRuns[i].End - collapsibleRuns[i].Start, AdmobManager::kCollapsibleSeconds,
                        0.25)
                << "run " << i;
        }
        // The period is measured from start to start, so the six collapsible seconds are part of
        // the 30. The tolerance covers the sampling step and the load time.
        if (i > 0) {
            EXPECT_NEAR(collapsibleRuns[i].Start - collapsibleRuns[i - 1].Start, 30.0, 0.25) << "run " << i;
        }
    }
    // The collapsible unit, asked for as one.
    ASSERT_FALSE(Backfill->Banners().empty());
    const auto& last = *Backfill->Banners().back();
    EXPECT_EQ(last.UnitId, "local-banner-collapsible-0001");
    EXPECT_EQ(last.Extras, (std::map<std::string, std::string>{{"collapsible", "bottom"}}));
}

// The refresh waits in game time, the hand-over in real time: a frozen game keeps its
// mediation banner and loads nothing new, but a collapsible banner already up still hands over.
TEST_F(BackfillNetwork, RefreshCountsGameTimeAndTheHandOverRealTime) {
    SetRemote("time_refresh_banner", int64_t{30});
    Start();
    Backfill->BannerLoadsAfterQueue = pd::LoadOutcome::Ready;
    Admob().ShowBanner(true);
    Rt().StepSeconds(1.0f);
    ASSERT_TRUE(CollapsibleOnScreen());
    engine::Time::SetTimeScale(0.0f);
    // Together with the second before the freeze this makes 7 s of real time, past the six-second
    // hand-over.
    Rt().StepSeconds(6.0f);
    EXPECT_FALSE(CollapsibleOnScreen());
    EXPECT_TRUE(MediationOnScreen());
    const int loads = BannerLoads();
    // Sixty seconds would hold two refreshes if the wait ran in real time.
    Rt().StepSeconds(60.0f);
    EXPECT_EQ(BannerLoads(), loads) << "no refresh while game time stands";
    engine::Time::SetTimeScale(1.0f);
    // One second of the period had passed before the freeze, so the refresh falls due about 29 s
    // into this step, and the next one lies well beyond it.
    Rt().StepSeconds(30.0f);
    EXPECT_EQ(BannerLoads(), loads + 1);
}

TEST_F(BackfillNetwork, LeavingTheScreenDuringTheHandOverLeavesNoBanner) {
    SetRemote("time_refresh_banner", int64_t{30});
    Start();
    Backfill->BannerLoadsAfterQueue = pd::LoadOutcome::Ready;
    Admob().ShowBanner(true);
    // Three seconds is halfway through the six-second display, so the hand-over is still waiting
    // when the banner is hidden.
    Rt().StepSeconds(3.0f);
    ASSERT_TRUE(CollapsibleOnScreen());
    const int loads = BannerLoads();
    Admob().HideBanner();
    // Long enough for the rest of the hand-over and for two refresh periods, so either one would
    // show itself if it were still running.
    Rt().StepSeconds(70.0f);
    EXPECT_FALSE(CollapsibleOnScreen());
    EXPECT_FALSE(MediationOnScreen()) << "the cancelled hand-over shows nothing";
    EXPECT_EQ(BannerLoads(), loads) << "the refresh stopped";
    EXPECT_FALSE(Admob().IsCollapsibleShow());
}

TEST_F(BackfillNetwork, AFailedLoadGivesTheScreenToTheMediationBanner) {
    Start();
    Backfill->NextBannerLoad(pd::LoadOutcome::NoFill);
    // The capture begins before the request, so it holds the error wherever in the load it is
    // logged.
    engine::LogCapture log;
    Admob().ShowBanner(true);
    Rt().StepSeconds(1.0f);
    EXPECT_FALSE(CollapsibleOnScreen());
    EXPECT_TRUE(MediationOnScreen());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Banner view failed to load an ad with error : No fill"));
}

struct SwitchCase {
    const char* Name;
    bool Removed;
    bool BannerSwitch;
};

class BannerSwitches : public BackfillNetwork, public ::testing::WithParamInterface<SwitchCase> {};

// Runs the same sequence with the ads removed or the banner switch off. Both are set before
// Start(), and the loads are scripted to succeed, so an empty banner list means that none was
// asked for.
TEST_P(BannerSwitches, NoBackfillBannerEverLoads) {
    const SwitchCase& c = GetParam();
    if (c.Removed) AdsManager::RemoveAds();
    SetRemote("banner_ad_on_off", c.BannerSwitch);
    Start();
    Backfill->BannerLoadsAfterQueue = pd::LoadOutcome::Ready;
    Admob().ShowBanner(true);
    // A hundred seconds spans several refresh periods, so a refresh loop that ignored the switch
    // would have made a banner by then. The second call tries the other kind of banner as well.
    Rt().StepSeconds(100.0f);
    Admob().ShowBanner(false);
    Rt().StepSeconds(10.0f);
    EXPECT_TRUE(Backfill->Banners().empty());
    EXPECT_FALSE(MediationOnScreen()) << "no hand-over";
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerSwitches,
                         ::testing::Values(SwitchCase{"ads_removed", true, true},
                                           SwitchCase{"banner_switch_off", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// One server value and what follows from it. The number of loads in 65 s shows which period was
// really used, and Warned tells whether the value was reported as unusable.
struct RefreshCase {
    const char* Name;
    int64_t Remote;
    int LoadsIn65Seconds;
    bool Warned;
};

class RefreshPeriod : public BackfillNetwork, public ::testing::WithParamInterface<RefreshCase> {};

// A period of 0 or less from the server would reload every frame: the minimum stands in.
TEST_P(RefreshPeriod, NonPositiveValuesFallBackToTheMinimum) {
    const RefreshCase& c = GetParam();
    SetRemote("time_refresh_banner", c.Remote);
    Start();
    Backfill->BannerLoadsAfterQueue = pd::LoadOutcome::Ready;
    engine::LogCapture log;
    Admob().ShowBanner(true);
    Rt().StepSeconds(65.0f);
    EXPECT_EQ(BannerLoads(), c.LoadsIn65Seconds);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "time_refresh_banner"), c.Warned);
}

// A period of 20 s loads at 0, 20, 40 and 60 s, which makes four. The replaced values give three,
// as a 30 s period does with loads at 0, 30 and 60 s. A positive 20 is used as it is, without a
// warning, although it is shorter than the period that stands in.
INSTANTIATE_TEST_SUITE_P(Cases, RefreshPeriod,
                         ::testing::Values(RefreshCase{"twenty", 20, 4, false},
                                           RefreshCase{"zero", 0, 3, true},
                                           RefreshCase{"negative", -5, 3, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BackfillNetwork, OnlyTheCollapsibleLoaderAsksForTheCollapsibleExtra) {
    Start();
    for (bool collapsible : {true, false}) {
        // Adds the loop value to a failure message, since both kinds run through the same checks.
        SCOPED_TRACE(collapsible);
        auto* loader = engine::GameObject::Create("Loader")->AddComponent<AdmobBannerLoader>();
        loader->SetCollapsible(collapsible);
        loader->LoadBanner();
        // The newest record belongs to the loader just used, because each pass creates its own
        // loader and loads once.
        const auto& record = *Backfill->Banners().back();
        EXPECT_EQ(record.UnitId, collapsible ? "local-banner-collapsible-0001" : "local-banner-normal-0001");
        EXPECT_EQ(record.Extras.count("collapsible"), collapsible ? 1u : 0u);
        EXPECT_FALSE(record.Showing) << "a fresh load waits to be shown";
    }
}

// ---- App-open advert ----

struct ExpiryCase {
    const char* Name;
    std::chrono::seconds Age;
    bool Shown;
};

class AppOpenExpiry : public BackfillNetwork, public ::testing::WithParamInterface<ExpiryCase> {};

// Loads an advert at a known moment, ages it by moving the calendar clock alone, then tries to
// show it. The log and the recorded closing time together tell whether it reached the screen.
TEST_P(AppOpenExpiry, AnAdvertOlderThanFourHoursIsNotShown) {
    const ExpiryCase& c = GetParam();
    engine::SimulatedWallClock clock(1'773'144'000);
    Start();
    Backfill->NextLoad(FullScreenKind::AppOpen, pd::LoadOutcome::Ready);
    AdmobAOAManager::I()->LoadAd();
    Rt().StepSeconds(0.5f);
    // The advert must be available while fresh, or the expired rows would pass simply because
    // nothing had loaded.
    ASSERT_TRUE(AdmobAOAManager::I()->IsAdAvailable());
    clock.Advance(c.Age);
    const int loads = Backfill->LoadCalls(FullScreenKind::AppOpen);
    engine::LogCapture log;
    AdmobAOAManager::I()->ShowAd();
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "App open ad is not ready yet."), !c.Shown);
    EXPECT_EQ(log.Contains("App open ad full screen content closed."), c.Shown);
    if (c.Shown) {
        // An exact comparison works because the simulated clock has stood still since Advance.
        EXPECT_EQ(AdsManager::Instance()->TimeCloseAOA(), clock.Now());
        EXPECT_EQ(Backfill->LoadCalls(FullScreenKind::AppOpen), loads + 1)
            << "the next one loads after a close";
    } else {
        // The closing time keeps its default value, so an expired advert does not start the
        // capping time between app-open adverts.
        EXPECT_EQ(AdsManager::Instance()->TimeCloseAOA(), std::chrono::system_clock::time_point{});
    }
}

// The limit itself counts as expired: 3 h 59 min is shown, and exactly 4 h is not.
INSTANTIATE_TEST_SUITE_P(Cases, AppOpenExpiry,
                         ::testing::Values(ExpiryCase{"fresh", std::chrono::seconds(0), true},
                                           ExpiryCase{"a_minute_short_of_four_hours",
                                                      std::chrono::hours(4) - std::chrono::minutes(1), true},
                                           ExpiryCase{"four_hours", std::chrono::hours(4), false},
                                           ExpiryCase{"a_day", std::chrono::hours(24), false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- Interstitials ----

// Two requests close together: the second finds the advert on screen spent and goes on at
// once; the first goes on when its advert closes. Each exactly once.
TEST_F(BackfillNetwork, OverlappingInterstitialRequestsEachContinueOnce) {
    WithBackfill = true;
    Boot();
    // Delays the network's answers, its start included, by half a second. The first advert is
    // therefore still up when the second request arrives two frames later.
    Backfill->CallbackDelay = 0.5f;
    Backfill->NextLoad(FullScreenKind::Interstitial, pd::LoadOutcome::Ready);
    Rt().StepSeconds(2.0f);
    ASSERT_TRUE(Admob().IsCanShowInterstitial());
    int first = 0, second = 0;
    Admob().ShowInterstitial([&] { ++first; });
    Rt().StepFrames(2);
    Admob().ShowInterstitial([&] { ++second; });
    EXPECT_EQ(second, 1) << "nothing to show: at once";
    EXPECT_EQ(first, 0) << "its advert is still up";
    // Enough time for the delayed close, and for a stray second run of either action to show up in
    // the counts.
    Rt().StepSeconds(3.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// A shown interstitial is not reloaded on close; the next request finds none, goes on at once
// and starts the load. The image interstitial loads once a run.
TEST_F(BackfillNetwork, InterstitialsReloadOnlyWhenARequestFindsThemSpent) {
    Start([this] {
        Backfill->NextLoad(FullScreenKind::Interstitial, pd::LoadOutcome::Ready);
        Backfill->NextLoad(FullScreenKind::InterstitialImage, pd::LoadOutcome::Ready);
    });
    Rt().StepSeconds(1.0f);
    ASSERT_TRUE(Admob().IsCanShowInterstitial());
    // Taken before the show, so a reload on close would be seen as a higher count.
    const int interLoads = Backfill->LoadCalls(FullScreenKind::Interstitial);
    int done = 0;
    Admob().ShowInterstitial([&] { ++done; });
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Backfill->LoadCalls(FullScreenKind::Interstitial), interLoads) << "not on close";
    Admob().ShowInterstitial([&] { ++done; });
    // The check comes before a frame is stepped, so the action must have run inside the call. That
    // same call is also the one that starts the next load.
    EXPECT_EQ(done, 2) << "the next request shows nothing and goes on at once";
    EXPECT_EQ(Backfill->LoadCalls(FullScreenKind::Interstitial), interLoads + 1);

    EXPECT_TRUE(Admob().ShowInterstitialImage());
    Rt().StepSeconds(1.0f);
    // The return value tells whether an image was shown. The second call finds the single one
    // spent and, unlike the normal interstitial, does not ask for another.
    EXPECT_FALSE(Admob().ShowInterstitialImage());
    EXPECT_EQ(Backfill->LoadCalls(FullScreenKind::InterstitialImage), 1);
}

// ---- The dormant rewarded advert ----

TEST_F(BackfillNetwork, RewardedLoadsOnDemandWithTheSettingsUnitAndPaysOnce) {
    // Set before Start() so that the network is built with this unit; the check on the last unit
    // id below proves that the load used it.
    Settings.Backfill.RewardedAdUnitId = "rewarded-from-settings";
    Start();
    EXPECT_EQ(Backfill->LoadCalls(FullScreenKind::Rewarded), 0) << "nothing asks for it on its own";
    Backfill->NextLoad(FullScreenKind::Rewarded, pd::LoadOutcome::Ready);
    Backfill->NextShow(FullScreenKind::Rewarded, pd::ShowOutcome::Rewarded);
    int rewards = 0;
    engine::LogCapture log;
    // This request finds nothing loaded, so it logs the error and starts the load. Its action is
    // dropped and not kept for later, as the zero after the wait and the single reward at the end
    // show.
    Admob().ShowRewarded([&] { ++rewards; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rewarded ad is not ready yet."));
    EXPECT_EQ(Backfill->LastUnitId(FullScreenKind::Rewarded), "rewarded-from-settings");
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(rewards, 0);
    Admob().ShowRewarded([&] { ++rewards; });
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Contains("Rewarded ad granted a reward: "));
}

// ---- Start, and the banner component ----

// A slow network start that ends while the game is paused (pause panel, resume screen) must
// not set game time running under the pause; with nothing holding it, time runs.
class NetworkStart : public BackfillNetwork, public ::testing::WithParamInterface<bool> {};

// Lets the network finish starting while game time is either held or merely slowed, then looks at
// the time scale it leaves behind. It calls Boot() directly because the start has to be still
// pending at first.
TEST_P(NetworkStart, LeavesAPausedGamePaused) {
    const bool paused = GetParam();
    Boot();
    Backfill->CallbackDelay = 2.0f;  // the backfill network answers its start late
    Rt().StepSeconds(0.5f);
    ASSERT_FALSE(AdmobManager::Instance()->IsInitialized());
    TimeScaleHold::SetGameHeldQuery([paused] { return paused; });
    // The 0.5 differs from both results, so reading 1 afterwards proves that the end of the start
    // set the scale and did not just leave it alone.
    engine::Time::SetTimeScale(paused ? 0.0f : 0.5f);
    // By now 3.5 s have passed in all, beyond the 2 s delay. The start must not depend on game
    // time, which stands still in the paused row.
    Rt().StepSeconds(3.0f);
    ASSERT_TRUE(AdmobManager::Instance()->IsInitialized());
    EXPECT_EQ(engine::Time::TimeScale(), paused ? 0.0f : 1.0f);
    // Clears the shared query so that later tests do not see a game that is held.
    TimeScaleHold::SetGameHeldQuery({});
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkStart, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "game_paused" : "nothing_holds_time"; });

// The component ties the mediation banner to its object's active state. After the first frame no
// more frames are stepped, so hiding and showing must take effect inside SetActive itself.
TEST_F(BackfillNetwork, BannerAdsLoaderShowsTheMediationBannerWhileEnabled) {
    Start();
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<BannerAdsLoader>();
    Rt().StepFrames(1);
    EXPECT_TRUE(MediationOnScreen());
    screen->SetActive(false);
    EXPECT_FALSE(MediationOnScreen());
    screen->SetActive(true);
    EXPECT_TRUE(MediationOnScreen());
}

}  // namespace
