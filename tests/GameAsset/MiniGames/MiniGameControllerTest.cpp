#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/MiniGameTestKit.h"
#include "MyLib/Util/EventManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MiniGameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty store, so win and loss counts and the level do not depend on
        // earlier tests.
        engine::SaveStore::OpenInMemory();
        catalog = MakeTestCatalog();
        auto* managerObject = engine::GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        // The catalog has to be set before a mode is selected from it.
        manager->SetCatalog(catalog);
        manager->SelectGame(MiniGameMode::TUG_OF_WAR);
        MiniGame::EventManager::OnUpdateTimeRemain.Subscribe(this, [this](float t) { shown.push_back(t); });
        MiniGame::EventManager::OnGameOver.Subscribe(this, [this] { ++overs; });
        MiniGame::EventManager::OnGameWin.Subscribe(this, [this] { ++wins; });
        MiniGame::EventManager::OnGameLose.Subscribe(this, [this] { ++loses; });
        Global::EventManager::BlockUIRaycast.Subscribe(this, [this](bool b) { blocks.push_back(b); });
    }
    void TearDown() override {
        // The events outlive the fixture, and their callbacks capture this; one left behind would
        // write into a destroyed object.
        MiniGame::EventManager::OnUpdateTimeRemain.Unsubscribe(this);
        MiniGame::EventManager::OnGameOver.Unsubscribe(this);
        MiniGame::EventManager::OnGameWin.Unsubscribe(this);
        MiniGame::EventManager::OnGameLose.Unsubscribe(this);
        Global::EventManager::BlockUIRaycast.Unsubscribe(this);
    }

    // The root is active when the controller is added, and Configure comes after that. No frame
    // may run in between, or the game would start with its default settings.
    TestMiniGameController* MakeGame(float gameTime, bool perSecond, bool autoStart) {
        auto* root = engine::GameObject::Create("Game");
        auto* controller = root->AddComponent<TestMiniGameController>();
        controller->Configure(gameTime, perSecond, autoStart);
        return controller;
    }

    engine::Runtime runtime;
    std::shared_ptr<MiniGameContainerSO> catalog;
    GameManager* manager = nullptr;
    std::vector<float> shown;
    std::vector<bool> blocks;
    int overs = 0, wins = 0, loses = 0;
};

TEST_F(MiniGameControllerTest, PerSecondCountdownShowsEveryWholeSecondOnceAndTimesUpAtZero) {
    auto* game = MakeGame(60.0f, true, true);
    runtime.StepSeconds(61.0f, 0.1f);
    // Comparing the whole list catches a skipped, repeated or late value. It holds 61 entries, 60
    // down to 0, and the spare second of stepping must add nothing after the zero.
    std::vector<float> expected;
    for (int s = 60; s >= 0; --s) expected.push_back(static_cast<float>(s));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(game->TimeupCalls, 1);  // the default time-up ends the game at once
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(loses, 1);
}

TEST_F(MiniGameControllerTest, PerSecondDisplayChangesWhenTheWholeSecondIsReached) {
    MakeGame(60.0f, true, true);
    // The display rounds up: after 0.9 s there are 59.1 s left and it still reads 60; after 1.1 s
    // there are 58.9 s left and it reads 59.
    runtime.StepSeconds(0.9f, 0.1f);
    EXPECT_EQ(shown.back(), 60.0f);
    runtime.StepSeconds(0.2f, 0.1f);
    EXPECT_EQ(shown.back(), 59.0f);
}

TEST_F(MiniGameControllerTest, PerFrameModeNeverShowsNegativeTime) {
    // The time is shorter than one step: 0.004 - 0.01 would be -0.006, which must be shown as 0.
    auto* game = MakeGame(0.004f, false, true);
    game->LoseOnTimeup = false;
    runtime.Step(0.01f);  // first frame: shows 0.00 after the frame's step
    runtime.Step(0.01f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 0.0f);
    for (float t : shown) EXPECT_GE(t, 0.0f);
}

TEST_F(MiniGameControllerTest, WaitsForItsStartTriggerUnlessAutoStart) {
    auto* game = MakeGame(10.0f, true, false);
    runtime.StepSeconds(2.0f);
    EXPECT_FALSE(game->IsGameStart());
    EXPECT_FLOAT_EQ(game->GameTime(), 10.0f);
    game->StartGame();
    game->StartGame();  // a second start is ignored
    runtime.StepSeconds(1.0f);
    EXPECT_TRUE(game->IsGameStart());
    // Two countdowns running at once would leave about 8 s here.
    EXPECT_NEAR(game->GameTime(), 9.0f, 0.02f);
    EXPECT_GT(game->UpdateCalls, 0);
}

TEST_F(MiniGameControllerTest, PauseHoldsUntilTheLastRequesterLetsGo) {
    auto* game = MakeGame(30.0f, true, true);
    runtime.Step(0.1f);
    // Only the addresses count, as the identity of a requester; the values are never read. Three
    // pause requests from two addresses therefore give a count of 2.
    int pausePanel = 0, noInternet = 0, stranger = 0;
    MiniGame::EventManager::OnGamePause.Raise(&pausePanel, true);
    MiniGame::EventManager::OnGamePause.Raise(&noInternet, true);
    MiniGame::EventManager::OnGamePause.Raise(&noInternet, true);  // already holding: nothing
    EXPECT_EQ(game->PauseRequesterCount(), 2u);
    MiniGame::EventManager::OnGamePause.Raise(&pausePanel, false);
    EXPECT_TRUE(game->GamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const float frozen = game->GameTime();
    runtime.StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(game->GameTime(), frozen);
    MiniGame::EventManager::OnGamePause.Raise(&noInternet, false);
    EXPECT_FALSE(game->GamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // A release from someone who held nothing, with nobody left, still resumes.
    MiniGame::EventManager::OnGamePause.Raise(&stranger, false);
    EXPECT_FALSE(game->GamePaused());
}

TEST_F(MiniGameControllerTest, FirstOutcomeWinsAndIsCountedOnce) {
    auto* game = MakeGame(30.0f, true, true);
    runtime.Step(0.1f);
    game->GameWin();
    game->GameLose();
    game->GameWin();
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(loses, 0);
    EXPECT_EQ(manager->GetMiniGameInfo()->WinCount(), 1);
    EXPECT_EQ(manager->GetMiniGameInfo()->LoseCount(), 0);
    // The one counted win has taken the level to 2; the repeated GameWin must not raise it again.
    EXPECT_EQ(manager->GetGameLevel(), "2");
}

TEST_F(MiniGameControllerTest, ResultPanelWaitsTwoAndAHalfSecondsOfGameTimeWithTouchesBlocked) {
    engine::LogCapture log;
    auto* game = MakeGame(30.0f, true, true);
    runtime.Step(0.1f);
    game->GameLose();
    ASSERT_EQ(blocks, std::vector<bool>{true});
    int requester = 0;
    MiniGame::EventManager::OnGamePause.Raise(&requester, true);
    runtime.StepSeconds(5.0f);  // paused: the delay does not run
    EXPECT_EQ(blocks.size(), 1u);
    MiniGame::EventManager::OnGamePause.Raise(&requester, false);
    // 2.4 s and then 0.2 s bracket the 2.5 s delay: still blocked at 2.4, released by 2.6. The 5 s
    // spent paused must not count towards it.
    runtime.StepSeconds(2.4f);
    EXPECT_EQ(blocks.size(), 1u);
    runtime.StepSeconds(0.2f);
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("PanelLose"));
}

TEST_F(MiniGameControllerTest, AbandonedGameIsNotCountedAsALoss) {
    auto* game = MakeGame(30.0f, true, true);
    runtime.Step(0.1f);
    // Imitates leaving from a paused game. The removed controller must put the time scale back to
    // 1, or whatever runs next would stand still.
    engine::Time::SetTimeScale(0.0f);
    engine::GameObject::Destroy(game->GetGameObject());
    runtime.Step(0.1f);
    EXPECT_EQ(loses, 0);
    EXPECT_EQ(manager->GetMiniGameInfo()->LoseCount(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(RoundHalfToEven, MatchesTheDisplayRule) {
    struct Case {
        double In;
        int Decimals;
        double Out;
    } cases[] = {{2.5, 0, 2.0}, {3.5, 0, 4.0}, {-0.4, 0, 0.0}, {29.5, 0, 30.0}, {28.5, 0, 28.0}, {2.125, 2, 2.12}, {2.375, 2, 2.38}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundHalfToEven(c.In, c.Decimals), c.Out) << c.In;
}

}  // namespace
