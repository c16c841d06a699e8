// The advert policy over scripted SDK doubles and simulated time: the interstitial's
// decision steps and outcomes, the load back-off, the display milestones, the capping time,
// the fake interstitial's hold on game time, and the fallbacks' rewards.
#include <optional>

#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WallClock.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/TimeScaleHold.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "ServicesFixture.h"

namespace {

using platform::FullScreenKind;

// Adds the backfill network to the services fixture. The flag is set in SetUp, ahead of the Boot()
// call that each test makes for itself, so a test can still change settings, switches and saved
// values first.
class AdsPolicy : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        WithBackfill = true;
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        // The time scale is global and some tests end with it at 0, such as the fake interstitial
        // row, which is never closed. Without this reset the next test would start frozen.
        engine::Time::SetTimeScale(1.0f);
    }
    // Answers queued right after Boot() are in place before the services' first frame.
    AdsManager& Ads() { return *AdsManager::Instance(); }
    size_t Logged(const std::string& name) const { return Analytics->Named(name).size(); }
    // Writes the value straight into the save store under the key prefix for remote variables. The
    // tests call it before Boot(), so the services start with the switch already in place.
    void SetSwitch(const char* name, bool on) {
        engine::SaveStore::SetBool(std::string("RemoteVariable_") + name, on);
    }
};

enum class Seen { Nothing, Mediation, Backfill, Fake };

// One row of the decision table. The defaults describe an open path with no advert ready, and a
// row names just the fields that differ, first the conditions and then the expected results.
struct DecisionCase {
    const char* Name;
    bool SwitchOn = true;
    bool GateOpen = true;
    bool ShownJustBefore = false;  // an interstitial closed a moment ago: capping not passed
    bool AdsRemoved = false;
    bool MediationReady = false;
    bool BackfillOn = true;
    bool BackfillReady = false;
    bool FakeOn = false;
    // What happens.
    Seen Shown = Seen::Nothing;
    // True when actionDone must run inside the call. The two rows that show a real advert set it
    // to false, since there the action waits for the advert to end; the fake interstitial does not
    // delay it.
    bool DoneAtOnce = true;
    bool CallShowLogged = true;
    bool PassedCappingLogged = true;
    // Read right after the call, before a frame passes, so it covers a restart made by the request
    // itself. Restarts that follow a real advert are checked separately at the end of the test.
    bool CappingRestarted = false;
};

class InterstitialDecision : public AdsPolicy, public ::testing::WithParamInterface<DecisionCase> {};

// Builds the row's state, takes the event and show counts as a baseline, makes one request, then
// compares the differences. The baseline is needed because the set-up shows an interstitial of its
// own in many rows.
TEST_P(InterstitialDecision, FollowsTheStepsInOrder) {
    const DecisionCase& c = GetParam();
    SetSwitch("inter_ad_on_off", c.SwitchOn);
    if (c.AdsRemoved) AdsManager::RemoveAds();
    Boot();
    // Load answers are used in order. The first Ready serves the launch load, and a second one,
    // queued only for MediationReady rows, serves the reload after an earlier show.
    Mediation->NextLoad(Format::Interstitial, pd::LoadOutcome::Ready);  // for the one shown before
    if (c.MediationReady) Mediation->NextLoad(Format::Interstitial, pd::LoadOutcome::Ready);
    Mediation->NextLoad(Format::MRec, pd::LoadOutcome::Ready);
    Backfill->NextLoad(FullScreenKind::Interstitial,
                       c.BackfillReady ? pd::LoadOutcome::Ready : pd::LoadOutcome::NoFill);
    PanelRating::SetIsCallShowRate(true);
    Rt().StepSeconds(1.0f);
    Ads().SetUseAdmobIntersBackFill(c.BackfillOn);
    Ads().SetShowMRECWhenIntersFailed(c.FakeOn);
    // Three kinds of start come out of this branch. A row shown just before has a new advert but a
    // running capping time; a row without mediation has spent its advert and waited 40 s, past the
    // 30 s capping; the remaining rows keep the launch advert unused.
    if (c.ShownJustBefore) {
        Ads().ShowInterstitial([] {}, "Panel_win_continue");
        Rt().StepSeconds(2.0f);  // shown and closed; a fresh one has loaded meanwhile
    } else if (!c.MediationReady) {
        // The launch's advert was used up elsewhere: nothing ready now.
        Mediation->NextShow(Format::Interstitial, pd::ShowOutcome::Closed);
        Ads().ShowInterstitial([] {}, "Back_home", true);
        Rt().StepSeconds(40.0f);  // past the capping time, no new load answers
    }
    // The row's gate value is applied this late because the set-up's own interstitial needs the
    // gate open.
    PanelRating::SetIsCallShowRate(c.GateOpen);
    const size_t callShowBefore = Logged("inters_call_show");
    const size_t passedBefore = Logged("inters_passed_capping_time");
    const int showsBefore = Mediation->ShowCalls(Format::Interstitial);
    const double sinceCloseBefore = Ads().DumpState()["capping"]["sinceClose"].get<double>();

    int done = 0;
    Ads().ShowInterstitial([&] { ++done; }, "Select_minigame");
    EXPECT_EQ(done, c.DoneAtOnce ? 1 : 0) << c.Name;
    EXPECT_EQ(Logged("inters_call_show") - callShowBefore, c.CallShowLogged ? 1u : 0u) << c.Name;
    EXPECT_EQ(Logged("inters_passed_capping_time") - passedBefore, c.PassedCappingLogged ? 1u : 0u) << c.Name;
    EXPECT_EQ(Ads().IsIntersFakeShowing(), c.Shown == Seen::Fake) << c.Name;
    EXPECT_EQ(engine::Time::TimeScale(), c.Shown == Seen::Fake ? 0.0f : 1.0f) << c.Name;
    const double sinceClose = Ads().DumpState()["capping"]["sinceClose"].get<double>();
    // No frame has run since the request, so a restarted capping clock still reads almost 0, while
    // a clock left alone keeps the time from before the call.
    EXPECT_EQ(sinceClose < 0.01, c.CappingRestarted && c.Shown != Seen::Mediation) << c.Name;
    (void)sinceCloseBefore;
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(done, 1) << c.Name << ": actionDone runs exactly once";
    EXPECT_EQ(Mediation->ShowCalls(Format::Interstitial) - showsBefore, c.Shown == Seen::Mediation ? 1 : 0)
        << c.Name;
    // The advert closed somewhere within the last simulated second, so the clock must read under
    // 1.5 s. In the backfill row a clock that had not restarted would read about 40 s, from the
    // advert spent in the set-up.
    if (c.Shown == Seen::Mediation || c.Shown == Seen::Backfill) {
        EXPECT_LT(Ads().DumpState()["capping"]["sinceClose"].get<double>(), 1.5)
            << c.Name << ": capping restarts";
    }
}

// The two event flags show how far a request got. A closed switch or gate stops it before
// inters_call_show; the capping time and removed ads stop it after that event but before
// inters_passed_capping_time. Those last two rows keep a mediation advert ready, so a lack of
// adverts cannot be the cause. A backfill without an advert restarts the capping time, but having
// no fallback turned on does not.
INSTANTIATE_TEST_SUITE_P(
    Steps, InterstitialDecision,
    ::testing::Values(
        DecisionCase{
            .Name = "switch off", .SwitchOn = false, .CallShowLogged = false, .PassedCappingLogged = false},
        DecisionCase{.Name = "rating gate closed",
                     .GateOpen = false,
                     .CallShowLogged = false,
                     .PassedCappingLogged = false},
        DecisionCase{.Name = "capping not passed",
                     .ShownJustBefore = true,
                     .MediationReady = true,
                     .PassedCappingLogged = false},
        DecisionCase{
            .Name = "ads removed", .AdsRemoved = true, .MediationReady = true, .PassedCappingLogged = false},
        DecisionCase{
            .Name = "mediation ready", .MediationReady = true, .Shown = Seen::Mediation, .DoneAtOnce = false},
        DecisionCase{
            .Name = "backfill ready", .BackfillReady = true, .Shown = Seen::Backfill, .DoneAtOnce = false},
        DecisionCase{.Name = "backfill not ready", .CappingRestarted = true},
        DecisionCase{.Name = "fake interstitial",
                     .BackfillOn = false,
                     .FakeOn = true,
                     .Shown = Seen::Fake,
                     .CappingRestarted = true},
        DecisionCase{.Name = "nothing at all", .BackfillOn = false}),
    [](const auto& info) {
        std::string n = info.param.Name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(AdsPolicy, FailedLoadsRetryAfterDoublingDelaysCappedAtAMinute) {
    Boot();
    // Nine failures cover the first load and the eight retries timed below, for each of the two
    // formats.
    for (int i = 0; i < 9; ++i) {
        Mediation->NextLoad(Format::Interstitial, pd::LoadOutcome::NoFill);
        Mediation->NextLoad(Format::Rewarded, pd::LoadOutcome::NoFill);
    }
    Rt().StepSeconds(0.05f);  // started; first loads failed at once
    ASSERT_EQ(Mediation->LoadCalls(Format::Interstitial), 1);
    // The delay is 2 to the power of the failures so far, held at 64 s: one failure waits 2 s,
    // five wait 32 s, and the sixth and later ones wait 64 s.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    int loads = 1;
    // The first step goes 0.3 s short of the retry and the next one 0.6 s on, so each later delay
    // has already lost 0.3 s and is shortened by 0.6. For the first two delays: 1.7 s, then 2.3 s
    // (retry at 2), then 5.7 s, then 6.3 s (retry at 6).
    float early = 0.3f;  // each check sits 0.3 s either side of the retry
    for (float delay : expected) {
        Rt().StepSeconds(delay - early);
        early = 0.6f;
        EXPECT_EQ(Mediation->LoadCalls(Format::Interstitial), loads)
            << "too early before the " << delay << " s retry";
        Rt().StepSeconds(0.6f);
        EXPECT_EQ(Mediation->LoadCalls(Format::Interstitial), ++loads) << "no retry after " << delay << " s";
    }
    // One failed first load and eight failed retries make nine; the counter goes on rising after
    // the delay has reached its limit.
    EXPECT_EQ(Ads().DumpState()["retry"]["inter"], 9);
    // The rewarded advert backs off the same way, on its own counter.
    EXPECT_GE(Mediation->LoadCalls(Format::Rewarded), 8);
    // The bounds are looser than for the interstitial because the steps are timed to the
    // interstitial's retries.
    EXPECT_GE(Ads().DumpState()["retry"]["rewarded"].get<int>(), 7);
}

// Sets the saved display count by hand before each show, so a milestone can be reached without
// playing through all the displays ahead of it.
TEST_F(AdsPolicy, DisplayMilestonesCountOverTheAppsLife) {
    struct Case {
        int Before;
        const char* Event;
    };
    // The event carries the number of the new display, one more than Before. Displays 3, 5, 6, 8
    // and 9 log an event, and displays 4, 7 and 10 in between must stay silent.
    const Case cases[] = {{2, "ad_inter_displayed_3"}, {3, nullptr}, {4, "ad_inter_displayed_5"},
                          {5, "ad_inter_displayed_6"}, {6, nullptr}, {7, "ad_inter_displayed_8"},
                          {8, "ad_inter_displayed_9"}, {9, nullptr}};
    Boot();
    PanelRating::SetIsCallShowRate(true);
    Rt().StepSeconds(1.0f);
    for (const Case& c : cases) {
        engine::SaveStore::SetInt(Korvo3rdSaveKeys::CountInterShowed, c.Before);
        Mediation->NextLoad(Format::Interstitial, pd::LoadOutcome::Ready);
        // Asks for the load directly, so the answer just queued is used now and does not wait for
        // a retry or a reload.
        Ads().LoadInterstitial();
        Rt().StepSeconds(0.1f);
        const size_t eventsBefore = Analytics->Events.size();
        // Rounds are about a second apart, far inside the capping time; with true as the last
        // argument the request still goes through, and the saved count must rise in each round.
        Ads().ShowInterstitial([] {}, "Panel_win_continue", true);
        Rt().StepSeconds(1.0f);
        EXPECT_EQ(AdsManager::CountInterShowed(), c.Before + 1);
        size_t milestones = 0;
        for (size_t i = eventsBefore; i < Analytics->Events.size(); ++i) {
            if (Analytics->Events[i].Name.rfind("ad_inter_displayed_", 0) == 0) {
                ++milestones;
                // The text "(none)" stands for a null Event, so an unexpected milestone fails with
                // a readable comparison and no string is built from a null pointer.
                EXPECT_EQ(Analytics->Events[i].Name, c.Event ? c.Event : "(none)")
                    << "display " << c.Before + 1;
                EXPECT_TRUE(Analytics->Events[i].Parameters.empty());
            }
        }
        // The loop above checks nothing when no milestone was logged, so this count is what
        // catches a missing one.
        EXPECT_EQ(milestones, c.Event ? 1u : 0u) << "display " << c.Before + 1;
    }
}

TEST_F(AdsPolicy, CappingTimeCountsRealTimeAlsoWhileTheGameIsFrozen) {
    Boot();
    Mediation->NextLoad(Format::Interstitial, pd::LoadOutcome::Ready);
    PanelRating::SetIsCallShowRate(true);
    Rt().StepSeconds(1.0f);
    Ads().ShowInterstitial([] {}, "Panel_win_continue");
    Rt().StepSeconds(0.5f);  // shown and closed
    // A new advert is made ready before the clock is frozen, which leaves the capping time as the
    // reason for the first refusal below.
    Mediation->NextLoad(Format::Interstitial, pd::LoadOutcome::Ready);
    Ads().LoadInterstitial();
    engine::Time::SetTimeScale(0.0f);  // a paused game: scaled time stands still
    Rt().StepSeconds(20.0f);
    const int shows = Mediation->ShowCalls(Format::Interstitial);
    int done = 0;
    Ads().ShowInterstitial([&] { ++done; }, "Back_home");  // 20 s after: within the 30 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Mediation->ShowCalls(Format::Interstitial), shows);
    Rt().StepSeconds(10.5f);
    Ads().ShowInterstitial([&] { ++done; }, "Back_home");  // 30.5 s: passed, paused time counted
    // The count stays at 1 because this request does show an advert, and its action waits for the
    // close. The refused request before it ran its action at once.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Mediation->ShowCalls(Format::Interstitial), shows + 1);
}

TEST_F(AdsPolicy, FakeInterstitialFreezesTimeUntilItsCloseWhichComesAfterTheDelay) {
    Boot();
    Mediation->NextLoad(Format::MRec, pd::LoadOutcome::Ready);
    Backfill->NextLoad(FullScreenKind::Interstitial, pd::LoadOutcome::NoFill);
    PanelRating::SetIsCallShowRate(true);
    Rt().StepSeconds(1.0f);
    // The panel starts hidden and the close button is its child. The test reads ActiveSelf, the
    // object's own flag, so the button's state is told apart from that of its parent.
    engine::GameObject* panel = engine::GameObject::Create("PanelIntersFake");
    engine::GameObject* close = engine::GameObject::Create("ButtonClose", panel);
    panel->SetActive(false);
    Ads().SetIntersFakePanel(panel, close);
    Ads().SetUseAdmobIntersBackFill(false);
    Ads().SetShowMRECWhenIntersFailed(true);
    int done = 0;
    // The mediation has no interstitial and the backfill is turned off, which leaves the fake one.
    // Its action runs inside the call, so the game's flow goes on although the panel stays up.
    Ads().ShowInterstitial([&] { ++done; }, "Panel_lose_restart");
    EXPECT_EQ(done, 1);
    Rt().StepFrames(2);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(close->ActiveSelf());
    EXPECT_TRUE(Mediation->IsMRecShowing(RemoteConfigControl::GetString(EnumRemoteVarible::MREC_AD_UNIT_ID)));
    EXPECT_EQ(Mediation->MRecPosition, platform::AdPosition::Centered);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Two frames and 4.8 s are still short of the 5 s wait, and another 0.3 s takes it past. The
    // time scale is 0 throughout, so a wait in game time would never end.
    Rt().StepSeconds(4.8f);
    EXPECT_FALSE(close->ActiveSelf()) << "the close button waits 5 s of real time";
    Rt().StepSeconds(0.3f);
    EXPECT_TRUE(close->ActiveSelf());
    // Closing has to undo the three things the show did: the panel, the medium rectangle and the
    // frozen time.
    Ads().CloseIntersFake_OnClick();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(Ads().IsMrecShow());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdsPolicy, AnAdvertsFreezeNeverUnpausesAGameSomeoneElseHolds) {
    bool gameHeld = false;
    // The query is shared by all holds and captures a local by reference, so it must be cleared
    // before the test returns.
    TimeScaleHold::SetGameHeldQuery([&] { return gameHeld; });
    {
        // Two holds overlap here, as when a fake interstitial comes up during the consent wait.
        // Time may start again only when the last hold is gone and the game itself is not held.
        TimeScaleHold fake, consent;
        fake.Take();
        consent.Take();
        fake.Release();
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the consent wait still holds";
        gameHeld = true;  // the pause panel opened meanwhile
        consent.Release();
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the pause panel still holds";
        gameHeld = false;
        // Time still stands at 0 from the pause although no hold is left. A new take and release,
        // with the game no longer held, sets it running again.
        fake.Take();
        fake.Release();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // The count must stay at 0 and not fall to -1, or the next real hold would be cancelled
        // out by this extra release.
        fake.Release();  // a second release gives back nothing it does not hold
        EXPECT_EQ(TimeScaleHold::ActiveHolds(), 0);
    }
    TimeScaleHold::SetGameHeldQuery({});
}

struct FallbackCase {
    const char* Name;
    pd::ShowOutcome Show;
    int Rewards;
};

class RewardedFallback : public AdsPolicy, public ::testing::WithParamInterface<FallbackCase> {};

// With no rewarded advert loaded, ShowRewarded falls back to the backfill interstitial. Closing
// that one pays the reward, and failing to open pays nothing, but the closed action runs once in
// both cases so the caller can go on.
TEST_P(RewardedFallback, PaysOnlyForABackfillAdvertThatWasOnScreen) {
    const FallbackCase& c = GetParam();
    Boot();
    Backfill->NextLoad(FullScreenKind::Interstitial, pd::LoadOutcome::Ready);
    Backfill->NextShow(FullScreenKind::Interstitial, c.Show);
    Rt().StepSeconds(1.0f);  // services up; the backfill interstitial loaded, no rewarded one
    // Makes sure the fallback is really loaded; otherwise the row without a reward would pass for
    // the wrong reason.
    ASSERT_TRUE(AdmobManager::Instance()->IsCanShowInterstitial());
    int rewards = 0, closed = 0;
    Ads().ShowRewarded([&] { ++rewards; }, "Panel_win_x3_level_coin", [&] { ++closed; });
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(rewards, c.Rewards) << c.Name;
    EXPECT_EQ(closed, 1) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedFallback,
                         ::testing::Values(FallbackCase{"watched_to_its_close", pd::ShowOutcome::Closed, 1},
                                           FallbackCase{"failed_to_open", pd::ShowOutcome::FailedToShow, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct AppOpenCase {
    const char* Name;
    bool SwitchOn;
    bool Removed;
    bool FirstTime;
    bool Shown;
};

class AppOpenRules : public AdsPolicy, public ::testing::WithParamInterface<AppOpenCase> {};

// Uses the recorded closing time as proof of a show, since it changes when an app-open advert goes
// away. The switch and the removal are set before Boot(), so they also apply to the launch.
TEST_P(AppOpenRules, ObeyTheSwitchAndTheAdsRemovedOneAlsoAtLaunch) {
    const AppOpenCase& c = GetParam();
    SetSwitch("open_ad_on_off", c.SwitchOn);
    if (c.Removed) AdsManager::RemoveAds();
    Boot();
    // Several answers are queued so that loads after the first, such as the one following a close,
    // are served too.
    for (int i = 0; i < 3; ++i) Backfill->NextLoad(FullScreenKind::AppOpen, pd::LoadOutcome::Ready);
    Rt().StepSeconds(1.0f);
    const auto closedBefore = Ads().TimeCloseAOA();
    Ads().ShowAOA(c.FirstTime);
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(Ads().TimeCloseAOA() != closedBefore, c.Shown) << c.Name;
    if (!c.Shown) {
        // A blocked advert must not even be requested from the network, so neither the start nor
        // the show call may have loaded one.
        EXPECT_EQ(Backfill->LoadCalls(FullScreenKind::AppOpen), 0) << c.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AppOpenRules,
                         ::testing::Values(AppOpenCase{"launch", true, false, true, true},
                                           AppOpenCase{"launch_switch_off", false, false, true, false},
                                           AppOpenCase{"launch_ads_removed", true, true, true, false},
                                           AppOpenCase{"return", true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdsPolicy, AppOpenCappingUsesTheWallClock) {
    // Made before Boot(), so the services read simulated calendar time from their first frame on.
    // The test moves this clock by Advance, apart from the frame steps.
    engine::SimulatedWallClock clock(1'773'144'000);
    Boot();
    Backfill->NextLoad(FullScreenKind::AppOpen, pd::LoadOutcome::Ready);  // loaded on the first frame
    Rt().StepSeconds(1.0f);
    ASSERT_TRUE(Ads().DumpState()["loaded"]["appOpen"].get<bool>());
    // Records a close at the current moment without showing an advert. The first request then
    // comes 29 s later and is held back, and the second comes at 31 s, past the 30 s limit.
    Ads().SetTimeCloseAOA(clock.Now());
    clock.Advance(std::chrono::seconds(29));
    Ads().ShowAOA(false);
    Rt().StepSeconds(0.5f);
    EXPECT_TRUE(Ads().DumpState()["loaded"]["appOpen"].get<bool>()) << "within 30 s: kept for later";
    clock.Advance(std::chrono::seconds(2));
    Ads().ShowAOA(false);
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(Ads().TimeCloseAOA(), clock.Now()) << "shown and closed";
}

TEST_F(AdsPolicy, BannerIsSetUpBlackFullWidthAndNotAdaptive) {
    engine::Input::SetScreenSize({720, 1280});
    Settings.Mediation.ShowBannerOnLoad = true;
    Boot();
    Mediation->NextLoad(Format::Banner, pd::LoadOutcome::Ready);
    // The density is set before the first step, because the banner's width is worked out when it
    // is created: 720 pixels at density 2 give 360 units.
    Mediation->Density = 2.0f;
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(Mediation->BannerExtras["adaptive_banner"], "false");
    EXPECT_EQ(Mediation->BannerBackground, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Mediation->BannerWidth, 360.0f);
    EXPECT_EQ(Mediation->BannerPosition, platform::AdPosition::BottomCenter);
    EXPECT_TRUE(Mediation->IsBannerShowing("0f1e2d3c4b5a6978"));
    Ads().ShowBanner(platform::AdPosition::TopCenter);
    EXPECT_EQ(Mediation->BannerPosition, platform::AdPosition::TopCenter);
    // The medium rectangle by pixel divides by the density; its size multiplies by it.
    EXPECT_EQ(Ads().GetMRecPixelSize(), glm::vec2(600.0f, 500.0f));
    // At density 2 the pixel point (100, 300) becomes (50, 150) for the service, while the 300 by
    // 250 rectangle measures 600 by 500 pixels.
    Ads().ShowMRec(glm::vec2(100.0f, 300.0f));
    ASSERT_TRUE(Mediation->MRecPoint.has_value());
    EXPECT_EQ(*Mediation->MRecPoint, (std::array<float, 2>{50.0f, 150.0f}));
}

TEST_F(AdsPolicy, OnlyTheChosenFormatsStart) {
    // The formats are bit flags joined with |, and they must be chosen before Boot(). The checks
    // count load requests, so no answers need to be queued.
    Settings.Mediation.TypeAds = AdsManager::Inters | AdsManager::Mrec;
    Boot();
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(Mediation->LoadCalls(Format::Interstitial), 1);
    EXPECT_EQ(Mediation->LoadCalls(Format::MRec), 1);
    EXPECT_EQ(Mediation->LoadCalls(Format::Rewarded), 0);
    EXPECT_EQ(Mediation->LoadCalls(Format::Banner), 0);
}

}  // namespace
