/*
 * Checks the panel shown after a lost game: the coins it pays when it opens, restarting the same
 * game, going home, and how it shares the screen with adverts. The shared fixture starts a game,
 * loses it and waits for the panel, and the tests then call the click handlers and step time. A
 * restart swaps the game at once but hides the panel half a second later, with touches blocked in
 * between.
 */
#include "Engine/Core/Time.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/Util/EventManager.h"
#include "ResultPanelsFixture.h"

namespace results_test {
namespace {

TEST_F(ResultPanelsTest, LosePanelPaysTwentyCoinsEvenWhenThePlayerLeavesAtOnce) {
    Start();
    LoseAndWait();
    ASSERT_TRUE(Shown(Lose()));
    EXPECT_FALSE(Shown(Win()));
    // The coins are already there before any button is tapped, so leaving straight away loses
    // nothing, and the same check after going home shows that leaving does not pay again.
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(engine::SaveStore::GetInt("Call_rate_count", 0), 1);

    Lose()->OnClickHome();
    Rt().StepFrames(5);
    EXPECT_EQ(ActiveScene(), "ResultTest_Home");
    EXPECT_EQ(EventCount("game_Tug_of_war_home"), 1u);
    EXPECT_EQ(Coins(), 20);
}

TEST_F(ResultPanelsTest, RestartReplaysTheSameGameAndHidesThePanelHalfASecondLater) {
    Start();
    LoseAndWait();
    const TestMiniGameController* first = Game();
    // A restart must not use up one of the games still to come, so the number of pending games is
    // compared before and after.
    const size_t pending = GamePlayManager::Instance()->PendingGames().size();
    std::vector<bool> blocks;
    // The listener writes to a local vector, so it has to be unsubscribed before the test returns.
    Global::EventManager::BlockUIRaycast.Subscribe(this, [&](bool block) { blocks.push_back(block); });

    Lose()->OnClickRestart();
    EXPECT_EQ(EventCount("game_Tug_of_war_try_again"), 1u);
    EXPECT_NE(Game(), first);
    EXPECT_EQ(GameManager::Instance()->GetMiniGameInfo()->GameMode(), MiniGameMode::TUG_OF_WAR);
    EXPECT_EQ(GamePlayManager::Instance()->PendingGames().size(), pending);
    // The two steps stand on either side of the half second: at 0.4 s the panel is still up, at
    // 1.0 s it is gone. One block and one release are expected over that time.
    Rt().StepSeconds(0.4f);
    EXPECT_TRUE(Shown(Lose()));
    Rt().StepSeconds(0.6f);
    EXPECT_FALSE(Shown(Lose()));
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    Global::EventManager::BlockUIRaycast.Unsubscribe(this);

    // The replay ends in a loss again: the panel opens anew and pays again.
    LoseAndWait();
    EXPECT_TRUE(Shown(Lose()));
    EXPECT_EQ(Coins(), 40);
}

TEST_F(ResultPanelsTest, AnimatedPanelRestartsTwiceAndLeavesCleanly) {
    AnimatedPanels = true;
    Start();
    // Each show and hide waits on the animator through handles; all of them must be let go
    // again, or the animator's handle block is freed while the panel still holds it.
    const auto handles = [this] { return Lose()->Anim()->LifeToken().use_count(); };
    // The number of handles at rest. Every round must come back to it; a count that grows shows a
    // handle kept after the hide.
    const long settled = handles();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        LoseAndWait();
        ASSERT_TRUE(Shown(Lose()));
        Lose()->OnClickRestart();
        Rt().StepSeconds(1.5f);
        EXPECT_FALSE(Shown(Lose()));
        EXPECT_EQ(handles(), settled);
    }
    // The last restart hid the panel, so it is shown by hand to leave from it with its show
    // animation just begun.
    Lose()->GetGameObject()->SetActive(true);
    Lose()->OnClickHome();
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(ActiveScene(), "ResultTest_Home");
    AnimatedPanels = false;
}

TEST_F(ResultPanelsTest, RestartHidesThePanelOnRealTimeEvenWhileTheGameIsPaused) {
    Start();
    LoseAndWait();
    Lose()->OnClickRestart();
    // At a time scale of 0 game time stands still, so the hide can only happen if the panel waits
    // on real time.
    engine::Time::SetTimeScale(0.0f);
    Rt().StepSeconds(1.0f);
    EXPECT_FALSE(Shown(Lose()));
    engine::Time::SetTimeScale(1.0f);
}

class PanelLoseLayout : public ResultPanelsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PanelLoseLayout, BannersAndNativeAreaFollowTheAdvertLayout) {
    // In the organic layout the banner and the native area both stay. In the other one the banner
    // is hidden while the panel is open, and the native area is hidden while the settings are
    // open, then comes back.
    const bool organic = GetParam();
    Start(organic);
    LoseAndWait();
    EXPECT_EQ(AdmobManager::Instance()->IsBannerShowing(), organic) << "the backfill banner makes way";
    PanelSetting::OnSetting.Raise();
    EXPECT_EQ(Lose()->Native()->ActiveSelf(), organic);
    PanelSetting::OffSetting.Raise();
    EXPECT_TRUE(Lose()->Native()->ActiveSelf());
    Lose()->Hide();
    Rt().StepFrames(2);
    EXPECT_TRUE(AdmobManager::Instance()->IsBannerShowing());
    EXPECT_FALSE(PanelSetting::OnSetting.IsSubscribed(Lose()));
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelLoseLayout, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Organic" : "NonOrganic"; });

}  // namespace
}  // namespace results_test
