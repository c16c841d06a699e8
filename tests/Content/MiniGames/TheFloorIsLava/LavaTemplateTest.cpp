// The floor is lava's template as the game flow instantiates it from the catalog: what it
// carries, a waypoint graph that leads from the start over the finish line with a bridge
// for every jump, and a whole game in which the bots, left to themselves, take every place.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Content/MiniGames/TheFloorIsLava/LavaCourse.h"
#include "Content/MiniGames/TheFloorIsLava/PlaceBoard.h"
#include "Content/MiniGames/TheFloorIsLava/TheFloorIsLavaTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Button.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/TheFloorIsLava/BotBehavior.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MapController.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MoveDirection.h"
#include "GameAsset/MiniGames/TheFloorIsLava/PlayerEliminate.h"
#include "GameAsset/MiniGames/TheFloorIsLava/SupportBridge.h"
#include "GameAsset/MiniGames/TheFloorIsLava/TheFloorIsLavaController.h"
#include "GameAsset/MiniGames/TheFloorIsLava/UI/PanelControl.h"
#include "GameAsset/MiniGames/TheFloorIsLava/UI/PanelInfo.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"

namespace {

using namespace MiniGame::TheFloorIsLava;

// SetUp builds the whole game but runs no frame; each test steps one first and then looks at the
// scene.
class LavaTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        // The seed is set before the template is instantiated, so random choices such as the bots'
        // skins repeat on each run.
        engine::Random::InitState(4);
        content::RegisterSkinTemplates();
        content::lava::RegisterTheFloorIsLava();
        engine::SceneManager::RegisterScene("LavaTemplateTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("LavaTemplateTest");
        engine::RenderSettings::Reset();
        catalog = MiniGameContainerSO::Load();
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetCatalog(catalog);
        // Selection needs the catalog set above and has to precede GamePlayManager, whose
        // controller is fetched right after it is added.
        manager->SelectGame(MiniGameMode::THE_FLOOR_IS_LAVA);
        engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        game = GamePlayManager::Instance()->GetGameController<TheFloorIsLavaController>();
        ASSERT_NE(game, nullptr) << "the catalog's template is the floor is lava";
        // The handler is keyed by the fixture and removed in TearDown; the static event would
        // otherwise keep calling into a destroyed object.
        MiniGame::EventManager::OnGameLose.Subscribe(this, [this] { ++loses; });
    }
    void TearDown() override {
        MiniGame::EventManager::OnGameLose.Unsubscribe(this);
        engine::RenderSettings::Reset();
    }

    engine::Runtime rt;
    std::shared_ptr<MiniGameContainerSO> catalog;
    TheFloorIsLavaController* game = nullptr;
    int loses = 0;
};

TEST_F(LavaTemplateTest, CarriesThePlayerABotCrowdInSkinsTheCourseSkyCameraAndPanels) {
    rt.StepFrames(1);
    ASSERT_NE(game->Player(), nullptr);
    EXPECT_NE(dynamic_cast<UniversalTopDownPlayerController*>(game->Player()), nullptr);
    EXPECT_NE(game->Player()->GetGameObject()->GetComponent<PlayerEliminate>(), nullptr);
    // A set keeps each skin name once, so its size is the number of different skins in the crowd.
    std::set<std::string> skins;
    int bots = 0;
    for (PlayerBase* c : game->PlayersAlive()) {
        ASSERT_NE(c->GetGameObject()->GetComponent<PlayerEliminate>(), nullptr) << "every character can sink";
        // The component is present from the start but switched off, so nobody begins the game
        // sinking.
        EXPECT_FALSE(c->GetGameObject()->GetComponent<PlayerEliminate>()->Enabled());
        if (!dynamic_cast<BotBehavior*>(c)) continue;
        ++bots;
        ASSERT_NE(c->Anim(), nullptr);
        skins.insert(c->Anim()->GetGameObject()->Name());
    }
    // A lower bound, not an exact count, so the crowd can grow without touching the test.
    EXPECT_GE(bots, 12);
    EXPECT_GE(skins.size(), 3u) << "the bots wear random skins";
    EXPECT_GT(game->LimitPlayerFinishChallenge(), 0);
    // Having fewer places than bots is what lets the crowd shut out an idle player, which the last
    // test depends on.
    EXPECT_LT(game->LimitPlayerFinishChallenge(), bots) << "not every bot can finish";

    ASSERT_NE(game->MapController(), nullptr);
    EXPECT_FALSE(game->MapController()->BridgesActive());
    EXPECT_EQ(engine::RenderSettings::Skybox()->Name, "LavaSky");
    ASSERT_NE(engine::Camera::Main(), nullptr);

    MiniGameUIManager* ui = MiniGameUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->Get<PanelControl>(), nullptr);
    EXPECT_NE(ui->Get<PanelInfo>(), nullptr);
    auto* controls = ui->Get<PanelUniversalTopDownControl>();
    ASSERT_NE(controls, nullptr);
    EXPECT_NE(controls->JoyStick(), nullptr);
    EXPECT_TRUE(ui->Get<PanelControl>()->Tutorial()->ActiveSelf());
    // One jump button on screen: this game's, which also starts the game.
    int jumpButtons = 0;
    // Buttons are matched by handler name across the whole UI, so a second jump button would be
    // found whichever panel brought it.
    for (auto* b : ui->GetGameObject()->GetComponentsInChildren<engine::Button>())
        jumpButtons += b->HandlerName() == "OnClickJump" ? 1 : 0;
    EXPECT_EQ(jumpButtons, 1);
}

TEST_F(LavaTemplateTest, TheWaypointsLeadFromTheStartOverTheFinishLineWithABridgeForEveryJump) {
    rt.StepFrames(1);
    const MapController* map = game->MapController();
    // The walk uses this copy as a stack, so popping entries leaves the map's own list alone.
    // Taking from the back makes it go depth first.
    std::vector<MoveDirection*> frontier = map->StartTargets();
    ASSERT_FALSE(frontier.empty());
    // Start points are marked as seen at once; together with the check on insertion this ends the
    // walk even if the links form a loop.
    std::set<MoveDirection*> seen(frontier.begin(), frontier.end());
    int jumps = 0;
    bool reachesFinish = false;
    while (!frontier.empty()) {
        MoveDirection* w = frontier.back();
        frontier.pop_back();
        const std::vector<MoveDirection*> runs = w->MoveTargets();
        const std::vector<MoveDirection*> hops = w->JumpTargets();
        // A waypoint with no way on ends the course, so it must lie past the finish line. Anywhere
        // else a bot would be stranded there.
        if (runs.empty() && hops.empty()) {
            EXPECT_GT(w->GetTransform().Position().z, content::lava::CourseLayout::kFinishLineZ)
                << w->GetGameObject()->Name() << " is a dead end short of the finish";
            reachesFinish = true;
        }
        for (MoveDirection* next : hops) {
            // Links are counted, not landing points: two waypoints that jump to the same target
            // add two and need two bridges.
            ++jumps;
            const glm::vec3 a = w->GetTransform().Position();
            const glm::vec3 b = next->GetTransform().Position();
            // The distance is measured on the ground plane and ignores height. An offset of 3 in x
            // and 4 in z is exactly 5 and still passes.
            EXPECT_LE(glm::length(glm::vec2(b.x - a.x, b.z - a.z)), 5.0f) << "a bot jumps only within reach";
        }
        for (const auto& list : {runs, hops}) {
            for (MoveDirection* next : list) {
                // insert gives true in second only for a waypoint not met before, so one reached
                // by several links is expanded once.
                if (seen.insert(next).second) frontier.push_back(next);
            }
        }
    }
    EXPECT_TRUE(reachesFinish);
    // The bridges start inactive, as the first test checks, so the search is asked to include
    // inactive children.
    const auto bridges = map->Bridges()->GetComponentsInChildren<SupportBridge>(true);
    // Equality catches both a jump without a bridge and a bridge that no jump uses.
    EXPECT_EQ(static_cast<int>(bridges.size()), jumps);
}

TEST_F(LavaTemplateTest, LeftAloneTheBotsTakeEveryPlaceAndThePlayerLoses) {
    rt.StepFrames(1);
    // The game is started directly, without a press of the jump button, and the player gets no
    // input afterwards.
    game->StartGame();
    rt.StepSeconds(40.0f);
    // Exactly one loss is expected: the event must not fire again in the frames after the places
    // run out.
    EXPECT_EQ(loses, 1);
    // The finish count must stop at the limit, even with more bots still on the course.
    EXPECT_EQ(game->TotalPlayerFinish(), game->LimitPlayerFinishChallenge());
    EXPECT_FALSE(game->Player()->IsAlive());
    auto* board = game->GetGameObject()->GetComponentInChildren<content::lava::PlaceBoard>();
    ASSERT_NE(board, nullptr);
    // The board is compared with the limit, so its display has to keep up with the controller's
    // own count.
    EXPECT_EQ(board->TakenShown(), game->LimitPlayerFinishChallenge())
        << "every lamp on the gate shows taken";
    int dancing = 0;
    for (PlayerBase* c : game->PlayersAlive()) {
        // The cast result is tested before State is read, because the list can hold characters
        // that are not bots.
        if (auto* bot = dynamic_cast<BotBehavior*>(c); bot && bot->State() == BotState::DANCE) ++dancing;
    }
    // Dancing marks a bot that took a place, so the number of dancers must match the places
    // exactly; one more would mean that a bot celebrates without having finished.
    EXPECT_EQ(dancing, game->LimitPlayerFinishChallenge());
}

}  // namespace
