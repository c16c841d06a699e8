/*
 * Sends the app to the background and back, or calls Show directly, and follows the resume screen
 * through its five seconds. Showing pauses the running game and stops the time scale, the bar
 * fills in real time, the app-open advert is offered at ninety percent, and closing lifts the
 * pause. Static::FirstLoadingFinish has to be true before a return counts, and Ads->PauseFromAds
 * marks a return that belongs to an advert. The connectivity gate can hold the bar in between.
 */
#include "Engine/Core/Time.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/MiniGameTestKit.h"
#include "Platform/Ads/AdPresenter.h"
#include "StartupFixture.h"

namespace {

using startuptest::kBarWidth;

class PanelBack2GameTest : public startuptest::StartupFixture {
protected:
    /// A mini-game that has started and counts down per frame.
    TestMiniGameController* StartGame() {
        auto* controller = engine::GameObject::Create("Game")->AddComponent<TestMiniGameController>();
        controller->Configure(60.0f, false, true);
        // Lets the controller start and begin its game before a test tries to pause it.
        Rt.StepFrames(2);
        return controller;
    }
    /// The app goes to the background and comes back, as the window reports it.
    void BackgroundAndReturn() {
        // A frame follows each change, so that the pause and the return are seen as two separate
        // events.
        Rt.SetApplicationPaused(true);
        Rt.StepFrames(1);
        Rt.SetApplicationPaused(false);
        Rt.StepFrames(1);
    }
};

TEST_F(PanelBack2GameTest, ReturningDuringTheFirstLoadingShowsNothing) {
    // SetUp left FirstLoadingFinish false, so this return counts as part of the first loading.
    BackgroundAndReturn();
    EXPECT_FALSE(Resume->IsShowing());
    Static::FirstLoadingFinish = true;
    BackgroundAndReturn();
    EXPECT_TRUE(Resume->IsShowing());
}

TEST_F(PanelBack2GameTest, TheScreenPausesTheGameForFiveRealSecondsThenReleasesIt) {
    Static::FirstLoadingFinish = true;
    TestMiniGameController* game = StartGame();
    ASSERT_TRUE(game->IsGameStart());
    BackgroundAndReturn();
    ASSERT_TRUE(Resume->IsShowing());
    EXPECT_TRUE(game->GamePaused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);

    const float timeLeft = game->GameTime();
    Rt.StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(game->GameTime(), timeLeft) << "the game's timer stands still behind the screen";
    // 2.5 of 5 seconds is half the bar. It moves although the time scale is 0, so it must run on
    // unscaled time.
    EXPECT_NEAR(Resume->FillAmount(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(ResumeBar.Fill->FillAmount(), Resume->FillAmount());
    EXPECT_FLOAT_EQ(ResumeBar.Icon->AnchoredPosition().x, Resume->FillAmount() * kBarWidth);

    // Brings the total to 5.1 seconds, just past the end of the bar.
    Rt.StepSeconds(2.6f);
    EXPECT_FALSE(Resume->IsShowing());
    EXPECT_FALSE(game->GamePaused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Rt.StepSeconds(1.0f);
    EXPECT_LT(game->GameTime(), timeLeft);
}

TEST_F(PanelBack2GameTest, TheAppOpenAdvertIsOfferedOncePerShowingAtNinetyPercent) {
    Static::FirstLoadingFinish = true;
    Resume->Show();
    // Ninety percent of 5 seconds is 4.5: the bar is at 0.88 after this step and at 0.91 after the
    // next 0.15 seconds.
    Rt.StepSeconds(4.4f);
    EXPECT_EQ(AppOpenOffers, 0) << "not at the start, not before 90 %";
    Rt.StepSeconds(0.15f);
    EXPECT_EQ(AppOpenOffers, 1);
    EXPECT_TRUE(Resume->IsShowAOA());
    Rt.StepSeconds(1.0f);
    EXPECT_EQ(AppOpenOffers, 1);
    EXPECT_FALSE(Resume->IsShowing());

    // Another return while the screen is up starts its bar over and may offer again.
    Resume->Show();
    // 4.7 seconds lies between the offer at 4.5 and the close at 5, so the screen is still up when
    // Show is called again.
    Rt.StepSeconds(4.7f);
    EXPECT_EQ(AppOpenOffers, 2);
    Resume->Show();
    // A second Show resets both the fill and the offered flag; without the latter the third offer
    // would not come.
    EXPECT_FLOAT_EQ(Resume->FillAmount(), 0.0f);
    EXPECT_FALSE(Resume->IsShowAOA());
    Rt.StepSeconds(4.7f);
    EXPECT_EQ(AppOpenOffers, 3);
}

TEST_F(PanelBack2GameTest, AReturnCausedByAFullScreenAdvertShowsNoResumeScreen) {
    Static::FirstLoadingFinish = true;
    Ads->PauseFromAds = true;  // an interstitial went up and took the app to the background
    BackgroundAndReturn();
    EXPECT_FALSE(Resume->IsShowing());
    // One return uses the flag up, so the next return is treated as a real one.
    EXPECT_FALSE(Ads->PauseFromAds);
    BackgroundAndReturn();
    EXPECT_TRUE(Resume->IsShowing());
}

TEST_F(PanelBack2GameTest, AnAdvertDrawnInTheWindowIsItsOwnPauseAndLeavesTheNextReturnCounting) {
    Static::FirstLoadingFinish = true;
    bool closed = false;
    platform::AdPresentation ad;
    ad.Format = "INTER";
    ad.Seconds = 1.0f;
    // Captures a local by reference, which holds because the advert closes during the steps below,
    // while the test is still running.
    ad.Close = [&](bool) { closed = true; };
    platform::AdPresenter::Present(std::move(ad));
    Ads->PauseFromAds = true;  // as the advert policy does when it puts one on screen
    EXPECT_TRUE(Rt.ApplicationPaused()) << "the advert covers the app";
    // Covers the advert's one second with time to spare for the return that follows it.
    Rt.StepSeconds(1.5f);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(Rt.ApplicationPaused());
    EXPECT_FALSE(Resume->IsShowing()) << "the advert's own return shows nothing";
    EXPECT_FALSE(Ads->PauseFromAds);
    BackgroundAndReturn();
    EXPECT_TRUE(Resume->IsShowing()) << "a real return afterwards does";
}

TEST_F(PanelBack2GameTest, TheBarHoldsWhileTheGateShowsAndTheGameStaysPausedUntilBoth) {
    Static::FirstLoadingFinish = true;
    TestMiniGameController* game = StartGame();
    Resume->Show();
    Rt.StepSeconds(1.0f);
    RaiseGate();
    const float held = Resume->FillAmount();
    // Twice the bar's full length, so a bar that ignored the gate would have closed the screen.
    Rt.StepSeconds(10.0f);
    EXPECT_FLOAT_EQ(Resume->FillAmount(), held);
    EXPECT_TRUE(Resume->IsShowing());
    GoOnline();
    // One second was counted before the gate went up, so about 4 remain; the extra half covers the
    // frame in which the gate comes down.
    Rt.StepSeconds(4.5f);
    EXPECT_FALSE(Resume->IsShowing());
    EXPECT_FALSE(game->GamePaused());
}

TEST_F(PanelBack2GameTest, ClosingReleasesOnlyItsOwnPause) {
    Static::FirstLoadingFinish = true;
    TestMiniGameController* game = StartGame();
    int pausePanel = 0;  // another requester, as the pause panel would be
    // The address identifies the requester and the value is never read. The release below must
    // pass the same address to lift this pause.
    MiniGame::EventManager::OnGamePause.Raise(&pausePanel, true);
    Resume->Show();
    Rt.StepSeconds(5.5f);
    EXPECT_FALSE(Resume->IsShowing());
    EXPECT_TRUE(game->GamePaused()) << "the pause panel still holds the game";
    MiniGame::EventManager::OnGamePause.Raise(&pausePanel, false);
    // Checked without stepping a frame: the last release takes effect during Raise itself.
    EXPECT_FALSE(game->GamePaused());
}

}  // namespace
