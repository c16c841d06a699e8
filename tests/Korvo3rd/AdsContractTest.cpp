/*
 * Drives interstitial, rewarded and analytics calls against scripted service doubles in simulated
 * time, and checks what a caller may rely on. The advert tests boot the services, queue the load
 * and show answers, and step time so that the first load takes them. They then make the request
 * and count callback runs twice: right after the call, and again after more simulated time. The
 * first count tells an immediate callback from one that waits for the advert, and the second
 * catches a missing or repeated one. The analytics test makes the service throw and expects the
 * calls to return normally.
 */
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "ServicesFixture.h"

#include <optional>

namespace {

struct InterCase {
    const char* Name;
    bool ServicesStarted;
    std::optional<pd::ShowOutcome> Show;  // nullopt: nothing loaded
    bool SecondCallWithinCapping;
    bool RanInsideCall;  // at once, before any frame
    // Show calls counted at the end of the test, the second request included. A failed show counts
    // as 1, and the capping row stays at 1 because its second request must not reach the service.
    int Shows;
};

class InterstitialContract : public ServicesFixture, public ::testing::WithParamInterface<InterCase> {};

TEST_P(InterstitialContract, ActionDoneRunsExactlyOnce) {
    const InterCase& c = GetParam();
    Boot(c.ServicesStarted);
    PanelRating::SetIsCallShowRate(true);  // the rating gate is open
    // The row that boots without services runs the same body, so Mediation is tested for null
    // before each use and the final show count falls back to 0.
    if (Mediation) {
        Mediation->NextLoad(Format::Interstitial, c.Show ? pd::LoadOutcome::Ready : pd::LoadOutcome::NoFill);
        if (c.Show) Mediation->NextShow(Format::Interstitial, *c.Show);
    }
    Rt().StepSeconds(1.0f);  // consent, start, first load
    ASSERT_TRUE(AdsManager::Instance());

    int ran = 0;
    AdsManager::Instance()->ShowInterstitial([&] { ++ran; }, "Panel_win_continue");
    EXPECT_EQ(ran, c.RanInsideCall ? 1 : 0) << c.Name;
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(ran, 1) << c.Name;

    if (c.SecondCallWithinCapping) {
        // With a fresh advert ready, the capping time is what stops the second request; an empty
        // slot would also run its action at once and prove nothing.
        if (Mediation) Mediation->NextLoad(Format::Interstitial, pd::LoadOutcome::Ready);
        Rt().StepSeconds(2.0f);  // a new advert is ready, but the capping time has not passed
        int second = 0;
        AdsManager::Instance()->ShowInterstitial([&] { ++second; }, "Back_home");
        EXPECT_EQ(second, 1) << c.Name;
        Rt().StepSeconds(1.0f);
        EXPECT_EQ(second, 1) << c.Name;
    }
    // These extra seconds give a late close or show callback the chance to run the first action a
    // second time.
    Rt().StepSeconds(5.0f);
    EXPECT_EQ(ran, 1) << c.Name;
    EXPECT_EQ(Mediation ? Mediation->ShowCalls(Format::Interstitial) : 0, c.Shows) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialContract,
    ::testing::Values(InterCase{"shown then closed", true, pd::ShowOutcome::Closed, false, false, 1},
                      InterCase{"tapped, then closed", true, pd::ShowOutcome::Clicked, false, false, 1},
                      InterCase{"failed to show", true, pd::ShowOutcome::FailedToShow, false, false, 1},
                      InterCase{"not loaded", true, std::nullopt, false, true, 0},
                      InterCase{"services not started", false, std::nullopt, false, true, 0},
                      InterCase{"capping time not passed", true, pd::ShowOutcome::Closed, true, false, 1}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "tapped, then closed"
        // becomes "tapped__then_closed". The cast matters because isalnum is undefined for
        // negative char values.
        std::string n = info.param.Name;
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ServicesFixture, InterstitialPlacementReachesTheServiceAndItsAnalytics) {
    Boot();
    PanelRating::SetIsCallShowRate(true);
    Mediation->NextLoad(Format::Interstitial, pd::LoadOutcome::Ready);
    Rt().StepSeconds(1.0f);
    AdsManager::Instance()->ShowInterstitial([] {}, "Select_minigame");
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(Mediation->LastPlacement(), "Select_minigame");
    const auto displayed = Analytics->Named("inters_displayed");
    ASSERT_EQ(displayed.size(), 1u);
    bool hasPlacement = false;
    // The parameters are searched by name, so their order is free. The name is tested first
    // because std::get throws when the variant holds another type.
    for (const auto& p : displayed[0].Parameters)
        if (p.Name == "placement" && std::get<std::string>(p.Value) == "Select_minigame") hasPlacement = true;
    EXPECT_TRUE(hasPlacement);
}

struct RewardCase {
    const char* Name;
    std::optional<pd::ShowOutcome> Show;
    int Granted;
};

class RewardedContract : public ServicesFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedContract, RewardGrantedOnlyWhenEarned) {
    const RewardCase& c = GetParam();
    Boot();
    Mediation->NextLoad(Format::Rewarded, c.Show ? pd::LoadOutcome::Ready : pd::LoadOutcome::NoFill);
    if (c.Show) Mediation->NextShow(Format::Rewarded, *c.Show);
    Rt().StepSeconds(2.0f);
    int granted = 0;
    int closed = 0;
    // Starting at -1 tells "closed never ran" from "closed ran with no reward granted", which
    // would be 0.
    int grantedWhenClosed = -1;
    AdsManager::Instance()->ShowRewarded([&] { ++granted; }, "Panel_win_x3_level_coin", [&] {
        ++closed;
        grantedWhenClosed = granted;
    });
    EXPECT_EQ(granted, 0) << c.Name;
    // With nothing to show the request is over at once; else when the advert goes away.
    EXPECT_EQ(closed, c.Show ? 0 : 1) << c.Name;
    Rt().StepSeconds(3.0f);
    EXPECT_EQ(granted, c.Granted) << c.Name;
    EXPECT_EQ(closed, 1) << c.Name;
    // In the rewarded row a close that ran before the grant would have stored 0 here instead of 1,
    // even though both final counts were right.
    EXPECT_EQ(grantedWhenClosed, c.Granted) << c.Name << ": closed runs after the reward";
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedContract,
                         ::testing::Values(RewardCase{"rewarded", pd::ShowOutcome::Rewarded, 1},
                                           RewardCase{"closed without reward", pd::ShowOutcome::ClosedWithoutReward, 0},
                                           RewardCase{"failed to show", pd::ShowOutcome::FailedToShow, 0},
                                           RewardCase{"nothing loaded", std::nullopt, 0}),
                         [](const auto& info) {
                             std::string n = info.param.Name;
                             for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(ServicesFixture, AnalyticsCallsReturnWhenTheServiceThrows) {
    Boot();
    Analytics->Throws = true;
    EXPECT_NO_THROW(AnalyticsManager::LogEvent("shop_open"));
    EXPECT_NO_THROW(AnalyticsManager::LogLevelStartNoParamEvent());
    EXPECT_NO_THROW(AnalyticsManager::LogLevelEndEvent(true));
    // Stepping frames while the service still throws covers work that the calls may have left for
    // a later frame.
    EXPECT_NO_THROW(Rt().StepSeconds(2.0f));
    Analytics->Throws = false;
    AnalyticsManager::LogLevelEndEvent(false);
    const auto ends = Analytics->Named("level_end");
    // The one recorded event is the second call's: the first level_end was logged while the
    // service threw and left no record.
    ASSERT_EQ(ends.size(), 1u);
    bool success = false;
    for (const auto& p : ends[0].Parameters) success |= p.Name == "success";
    EXPECT_TRUE(success);
}

}  // namespace
