/*
 * Drives the path from choosing a mini game through playing and chaining to the return home, with
 * a real runtime and three small registered scenes. The fixture's manager holds the selection and
 * the catalog, while the play scene creates the object that builds the selected game and keeps the
 * list of games still to play. Scene changes take effect over the following frames, so the tests
 * step the runtime before they look at the active scene or the play manager. Results are read from
 * the active scene, the static home event, the save store and captured logs. A separate test
 * without the fixture checks the order and timing of the elimination queue.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/EliminateManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameTestKit.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/UI/MiniGame/Detail/ResultServices.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "MyLib/Util/LoadSceneManager.h"
#include "Platform/Doubles/ScriptedAnalytics.h"
#include "Platform/Settings/ServiceHub.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The two arrays pair up by position, so LOADING goes with T_Loading and MINI_GAME with
// T_MiniGame. The scene names must match the ones registered in SetUp, or the loader would ask for
// a scene nobody registered.
constexpr const char* kScenes = R"({"_sceneDictionary": {"keyData": ["LOADING", "HOME", "MINI_GAME"],
  "valueData": [{"SceneName": "T_Loading"}, {"SceneName": "T_Home"}, {"SceneName": "T_MiniGame"}]}})";

// The launch objects (loader, game manager) and the three scenes, as the game wires them.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rating tests expect a stored count of exactly 1, so each test has to start from a
        // store without earlier counts.
        engine::SaveStore::OpenInMemory();
        catalog = MakeTestCatalog();
        engine::SceneManager::RegisterScene("T_Loading", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("T_Home", [](engine::Scene&) { engine::GameObject::Create("Home"); });
        // The play manager comes into being only when this scene is built, which is why tests step
        // frames after StartGame before they ask for its Instance().
        engine::SceneManager::RegisterScene("T_MiniGame", [](engine::Scene&) {
            engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        });
        auto* global = engine::GameObject::Create("GlobalObject");
        loader = global->AddComponent<LoadSceneManager>();
        loader->SetSceneContainer(SceneContainerSO::Parse("test scenes", kScenes));
        rating = global->AddComponent<PanelRating>();
        auto* globalObject = global->AddComponent<GlobalObject>();
        globalObject->SetLoadSceneManager(loader);
        globalObject->SetPanelRating(rating);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetCatalog(catalog);
        GamePlayManager::OnReturnedHomeWithGameList.Subscribe(this, [this] { ++listOpened; });
        // One step before the test body lets the launch objects get through their first frame
        // before a game is started.
        runtime.Step(0.02f);
    }
    // The event is static and its handler captures the fixture, so it has to be removed under the
    // same key before the fixture is destroyed; a later raise would otherwise call into a dead
    // object.
    void TearDown() override { GamePlayManager::OnReturnedHomeWithGameList.Unsubscribe(this); }

    // Reads the mode from the manager's selection, not from the controller in the scene. It
    // dereferences the record without a check, so a game must have been selected first.
    MiniGameMode RunningMode() {
        return manager->GetMiniGameInfo()->GameMode();
    }

    // Declared first, so it exists before SetUp creates objects and is destroyed after the other
    // members. The raw pointers below only borrow components that live on game objects.
    engine::Runtime runtime;
    std::shared_ptr<MiniGameContainerSO> catalog;
    LoadSceneManager* loader = nullptr;
    PanelRating* rating = nullptr;
    GameManager* manager = nullptr;
    int listOpened = 0;
};

TEST_F(GameFlowTest, ContinueChainsEveryOtherGameOnceThenReturnsHomeWithTheList) {
    manager->StartGame(MiniGameMode::HOPSCOTCH);
    runtime.StepFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "T_MiniGame");
    GamePlayManager* play = GamePlayManager::Instance();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->GetGameController<TestMiniGameController>(), nullptr);
    // The game just started is not pending: six games in the catalog less the running one leave 5.
    EXPECT_EQ(play->PendingGames().size(), 5u);

    // Seeded with the first game, so a return to HOPSCOTCH fails the insert just like a repeat
    // among the later five. One seed plus five inserts gives the 6 checked after the loop.
    std::set<MiniGameMode> played{RunningMode()};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(play->StartGameRandom());
        runtime.StepFrames(2);
        EXPECT_TRUE(played.insert(RunningMode()).second) << "a game was repeated in one visit";
        EXPECT_NE(play->GetGameController<TestMiniGameController>(), nullptr);
    }
    EXPECT_EQ(played.size(), 6u);
    // With nothing pending the call returns false and itself sets off the way home; no other load
    // is asked for here. The scene switch still needs the frames that follow.
    EXPECT_FALSE(play->StartGameRandom());
    runtime.StepFrames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "T_Home");
    EXPECT_EQ(listOpened, 1);
    // The instance is looked up afresh because the play scene is gone by now, and `play` must not
    // be used any more.
    EXPECT_EQ(GamePlayManager::Instance(), nullptr);
}

TEST_F(GameFlowTest, RestartReplaysTheSameGameAndLeavesThePendingListAlone) {
    manager->StartGame(MiniGameMode::TUG_OF_WAR);
    runtime.StepFrames(2);
    GamePlayManager* play = GamePlayManager::Instance();
    // Kept only to compare addresses after the restart. The controller it points to is replaced,
    // so it must not be dereferenced later.
    auto* first = play->GameController();
    // Plain `auto` makes a copy, so the later comparison is against the list as it was before the
    // restart and not against the live one.
    const auto pending = play->PendingGames();
    play->RestartGame();
    runtime.StepFrames(2);
    EXPECT_NE(play->GameController(), first);
    EXPECT_EQ(RunningMode(), MiniGameMode::TUG_OF_WAR);
    EXPECT_EQ(play->PendingGames(), pending);
    // The replaced instance went away at once for its listeners, and is gone now.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->RootObjects().size(), 2u);
}

// The selection outlives the catalog it was drawn from: a catalog swapped out and freed
// (as a test fixture or a reload does) leaves the running game's record readable.
TEST_F(GameFlowTest, TheSelectedGameOutlivesItsCatalog) {
    auto temporary = std::make_shared<MiniGameContainerSO>(std::vector<MiniGameInfo>{
        {MiniGameMode::SUGAR_HONEYCOMB, "Short lived", "", "TestGame_SUGAR_HONEYCOMB"}});
    manager->SetCatalog(temporary);
    manager->SelectGame(MiniGameMode::SUGAR_HONEYCOMB);
    manager->SetCatalog(catalog);
    // The manager has already moved to the other catalog, so this gives up the test's own hold on
    // the temporary one. The checks below then pass only if the selection keeps its record alive
    // by itself.
    temporary.reset();
    ASSERT_NE(manager->GetMiniGameInfo(), nullptr);
    EXPECT_EQ(manager->GetMiniGameInfo()->GameName(), "Short lived");
    EXPECT_EQ(manager->GetGameMode(), "SUGAR_HONEYCOMB");
    EXPECT_EQ(manager->GetGameLevel(), "1");
}

TEST_F(GameFlowTest, AGameWithoutATemplateIsSkippedInTheChain) {
    engine::LogCapture log;
    std::vector<MiniGameInfo> infos = {
        {MiniGameMode::GREEN_LIGHT_RED_LIGHT, "a", "", "TestGame_GREEN_LIGHT_RED_LIGHT"},
        {MiniGameMode::HOPSCOTCH, "b", "", "NoSuchTemplate"},
    };
    auto partial = std::make_shared<MiniGameContainerSO>(infos);
    manager->SetCatalog(partial);
    manager->StartGame(MiniGameMode::GREEN_LIGHT_RED_LIGHT);
    runtime.StepFrames(2);
    // The only other game is HOPSCOTCH, whose template does not exist. It is logged and passed
    // over, which leaves nothing to start, so the result is the same as for a used-up list: false,
    // then home.
    EXPECT_FALSE(GamePlayManager::Instance()->StartGameRandom());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchTemplate"));
    runtime.StepFrames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "T_Home");
}

TEST_F(GameFlowTest, AChosenGameWithoutATemplateGivesWayToThePlayableOnes) {
    engine::LogCapture log;
    std::vector<MiniGameInfo> infos = {
        {MiniGameMode::GREEN_LIGHT_RED_LIGHT, "a", "", "NoSuchTemplate"},
        {MiniGameMode::HOPSCOTCH, "b", "", "TestGame_HOPSCOTCH"},
        {MiniGameMode::TUG_OF_WAR, "c", "", "AlsoMissing"},
    };
    auto partial = std::make_shared<MiniGameContainerSO>(infos);
    manager->SetCatalog(partial);
    // Here the chosen game itself fails, while the play scene is starting, so the replacement has
    // to be found without any call to StartGameRandom.
    manager->StartGame(MiniGameMode::GREEN_LIGHT_RED_LIGHT);
    runtime.StepFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "T_MiniGame");
    ASSERT_NE(GamePlayManager::Instance()->GetGameController<TestMiniGameController>(), nullptr);
    // Only one of the three records can be built, so the outcome is HOPSCOTCH whatever order the
    // others are tried in.
    EXPECT_EQ(RunningMode(), MiniGameMode::HOPSCOTCH);
    // Only the chosen game's error is certain at this point; whether \"AlsoMissing\" has been
    // tried yet depends on the order of the draw, so it is not checked.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchTemplate"));

    // Nothing playable is left: the next continue goes home with the list.
    EXPECT_FALSE(GamePlayManager::Instance()->StartGameRandom());
    runtime.StepFrames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "T_Home");
    EXPECT_EQ(listOpened, 1);
}

// Won, then Continue into a game that cannot be built: home loads, and that one game end is
// counted once for the rating prompt (the win panel's count), not again on leaving.
TEST_F(GameFlowTest, ContinueIntoAMissingTemplateCountsTheWonGameOnceForTheRating) {
    engine::LogCapture log;
    std::vector<MiniGameInfo> infos = {
        {MiniGameMode::GREEN_LIGHT_RED_LIGHT, "a", "", "TestGame_GREEN_LIGHT_RED_LIGHT"},
        {MiniGameMode::HOPSCOTCH, "b", "", "NoSuchTemplate"},
    };
    auto partial = std::make_shared<MiniGameContainerSO>(infos);
    manager->SetCatalog(partial);
    manager->StartGame(MiniGameMode::GREEN_LIGHT_RED_LIGHT);
    runtime.StepFrames(2);
    GamePlayManager* play = GamePlayManager::Instance();
    ASSERT_NE(play, nullptr);
    play->GameController()->GameWin();
    ResultServices::RatingCheck();  // what the win panel does when it opens
    // Asserted before leaving, so that the same value after the return home shows that leaving
    // added nothing.
    ASSERT_EQ(engine::SaveStore::GetInt(Korvo3rdSaveKeys::CallRateCount), 1);

    EXPECT_FALSE(play->StartGameRandom());
    runtime.StepFrames(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "T_Home");
    EXPECT_EQ(engine::SaveStore::GetInt(Korvo3rdSaveKeys::CallRateCount), 1);
}

// Leaving a game before its end still counts it for the rating prompt, once.
TEST_F(GameFlowTest, LeavingAGameMidwayCountsItOnceForTheRating) {
    manager->StartGame(MiniGameMode::TUG_OF_WAR);
    runtime.StepFrames(2);
    // Goes straight through the loader, with no win, loss or rating check beforehand, so the count
    // of 1 can only come from leaving the game.
    loader->LoadSceneAsync(SceneEnum::HOME, engine::LoadSceneMode::Single);
    runtime.StepFrames(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "T_Home");
    EXPECT_EQ(engine::SaveStore::GetInt(Korvo3rdSaveKeys::CallRateCount), 1);
}

// A practice map outside the catalog plays like a game but is no mode: its end is neither
// saved under any mode nor logged as a level of one.
TEST_F(GameFlowTest, AGameWithoutAModeIsNeitherCountedNorLogged) {
    auto sdk = std::make_unique<platform::doubles::ScriptedAnalytics>();
    // Taken before the move, because the hub owns the object afterwards. The pointer is good only
    // until the hub is reset at the end of the test.
    platform::doubles::ScriptedAnalytics* analytics = sdk.get();
    platform::ServiceHub::SetAnalytics(std::move(sdk));
    const MiniGameInfo practice = MiniGameInfo::WithoutMode("Practice", "TestGame_BREAKING_ICE");
    EXPECT_FALSE(practice.HasMode());
    manager->SetMiniGameInfo(&practice);
    EXPECT_EQ(manager->GetGameMode(), "NONE");
    EXPECT_EQ(manager->GetGameLevel(), "0");
    // StartGame takes a mode and this game has none, so the record is set by hand and the play
    // scene loaded directly.
    loader->LoadSceneAsync(SceneEnum::MINI_GAME, engine::LoadSceneMode::Single);
    runtime.StepFrames(3);
    GamePlayManager* play = GamePlayManager::Instance();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->GetGameController<TestMiniGameController>(), nullptr);
    play->GameController()->GameLose();
    runtime.StepFrames(2);

    for (const std::string& key : engine::SaveStore::Keys()) {
        // Searching backwards from position 0 can match only at the start of the key, so this is a
        // test for the prefix.
        EXPECT_EQ(key.rfind("Mini_game_", 0), std::string::npos) << key;
    }
    EXPECT_TRUE(analytics->Named("level_start").empty());
    EXPECT_TRUE(analytics->Named("level_end").empty());
    EXPECT_EQ(practice.WinCount() + practice.LoseCount(), 0);

    // A real mode of the catalog is still logged.
    manager->StartGame(MiniGameMode::BREAKING_ICE);
    runtime.StepFrames(3);
    // Exactly one entry also shows that the practice game left none behind.
    EXPECT_EQ(analytics->Named("level_start").size(), 1u);
    platform::ServiceHub::Reset();
}

TEST_F(GameFlowTest, WrongControllerTypeIsAnError) {
    // Overrides OnUpdate only so that the class can be named as a controller type; no object of it
    // is created. Asking for it while another type is running must give null and an error, not a
    // wrongly cast pointer.
    class OtherController : public MiniGameController {
        void OnUpdate() override {}
    };
    manager->StartGame(MiniGameMode::HOPSCOTCH);
    runtime.StepFrames(2);
    engine::LogCapture log;
    EXPECT_EQ(GamePlayManager::Instance()->GetGameController<OtherController>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetGameController"));
}

TEST_F(GameFlowTest, SelectionRules) {
    EXPECT_EQ(manager->GetGameMode(), "NONE");
    EXPECT_EQ(manager->GetGameLevel(), "0");
    manager->SelectGame(MiniGameMode::SUGAR_HONEYCOMB);
    EXPECT_EQ(manager->GetGameMode(), "SUGAR_HONEYCOMB");
    EXPECT_EQ(manager->GetGameLevel(), "1");
    // Repeated because one lucky draw proves little. If an even draw over six games ignored the
    // exclusion, 60 draws would miss the excluded game only about once in 56,000 runs.
    for (MiniGameMode excluded : kAllMiniGameModes) {
        for (int i = 0; i < 60; ++i) {
            EXPECT_NE(manager->SelectGameRandom(excluded)->GameMode(), excluded);
        }
    }
    // A mode missing from the catalog falls back to the first record.
    MiniGameContainerSO small({{MiniGameMode::TUG_OF_WAR, "t", "", "x"}});
    EXPECT_EQ(small.GetMiniGame(MiniGameMode::HOPSCOTCH)->GameMode(), MiniGameMode::TUG_OF_WAR);
}

class Dummy : public PlayerBase {};

// Tags four characters in one frame, one of them already safe, and tags the first one twice. Three
// eliminations in tagging order show that the safe one was refused and the repeat was not queued
// again.
TEST(EliminateManager, EliminatesTaggedCharactersATenthOfASecondApartAndNeverTheSafe) {
    engine::Runtime runtime;
    auto* manager = engine::GameObject::Create("Eliminate")->AddComponent<EliminateManager>();
    std::vector<Dummy*> players;
    for (int i = 0; i < 4; ++i) players.push_back(engine::GameObject::Create("P")->AddComponent<Dummy>());
    // Must come before the tagging, since it is being safe at that moment that makes TagPlayer
    // refuse the character.
    players[3]->FinishChallenge();
    std::vector<std::pair<PlayerBase*, double>> eliminated;
    // The handler writes to locals of this test, so it is unsubscribed below before they go out of
    // scope. The vector's address serves as the key.
    MiniGame::EventManager::OnPlayerEliminate.Subscribe(&eliminated, [&](PlayerBase* p) {
        eliminated.emplace_back(p, engine::Time::TimeSinceStart());
    });
    runtime.Step(0.01f);
    const double start = engine::Time::TimeSinceStart();
    for (auto* p : players) manager->TagPlayer(p);
    manager->TagPlayer(players[0]);  // already tagged
    EXPECT_FALSE(players[3]->IsTagged);
    runtime.StepSeconds(1.0f, 0.01f);
    MiniGame::EventManager::OnPlayerEliminate.Unsubscribe(&eliminated);
    ASSERT_EQ(eliminated.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(eliminated[i].first, players[i]);
        // The falls are due at 0.1, 0.2 and 0.3 s after tagging. The tolerance is one and a half
        // of the 0.01 s steps, since a fall can only happen on a step.
        EXPECT_NEAR(eliminated[i].second - start, 0.1 * (i + 1), 0.015);
    }
    EXPECT_TRUE(players[3]->IsAlive());
    EXPECT_FALSE(manager->Enabled());  // nothing left to wait for
}

}  // namespace
