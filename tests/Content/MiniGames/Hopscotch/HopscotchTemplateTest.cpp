// The glass bridge template as the game flow instantiates it from the catalog: what it
// carries, a whole game crossed along the lit path with the bots following and glass
// shattering under them.
#include <gtest/gtest.h>

#include "Content/MiniGames/Hopscotch/HopscotchMap.h"
#include "Content/MiniGames/Hopscotch/HopscotchTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/Hopscotch/BotBehavior.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/MiniGames/Hopscotch/PlayerController.h"
#include "GameAsset/MiniGames/Hopscotch/UI/PanelControl.h"
#include "GameAsset/MiniGames/Hopscotch/UI/PanelInfo.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace {

using namespace MiniGame::Hopscotch;
using content::hopscotch::BridgeLayout;

// SetUp prepares only what both tests share: templates, catalog and event counters. The scene is
// built by Open, so a test calls Open with its seed first, and the pointers below stay null until
// then.
class HopscotchTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Console logging is a process-wide switch, so TearDown turns it back on for the tests
        // that run after this one.
        engine::Log::SetConsoleEnabled(false);
        engine::SaveStore::OpenInMemory();
        content::RegisterSkinTemplates();
        content::hopscotch::RegisterHopscotch();
        engine::RenderSettings::Reset();
        catalog = MiniGameContainerSO::Load();
        // The fixture's address is the subscription key, and TearDown unsubscribes with the same
        // key. The events are static and outlive the fixture, so a handler left behind would count
        // into a destroyed object.
        MiniGame::EventManager::OnGameWin.Subscribe(this, [this] { ++wins; });
        MiniGame::EventManager::OnGameLose.Subscribe(this, [this] { ++loses; });
        SoundManager::PlayAudio.Subscribe(this, [this](SoundType type) {
            // PlayAudio fires for every sound; the glass sound alone is counted, which makes it
            // the test's measure of broken panels.
            if (type == SoundType::SFX_Hopscotch_Glass_Broke) ++shatters;
        });
    }
    void TearDown() override {
        MiniGame::EventManager::OnGameWin.Unsubscribe(this);
        MiniGame::EventManager::OnGameLose.Unsubscribe(this);
        SoundManager::PlayAudio.Unsubscribe(this);
        engine::RenderSettings::Reset();
        engine::Log::SetConsoleEnabled(true);
    }

    /// A fresh scene with the game instantiated by the flow, as the mini-game scene does.
    void Open(uint32_t seed) {
        // Seeding comes before any object is created, so the random choices made while the game is
        // built repeat from run to run.
        engine::Random::InitState(seed);
        engine::SceneManager::RegisterScene("HopscotchTemplateTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("HopscotchTemplateTest");
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetCatalog(catalog);
        // The order matters: the catalog is set before a game is selected from it, and the
        // selection is made before GamePlayManager exists, because the controller is asked for
        // right after that component is added.
        manager->SelectGame(MiniGameMode::HOPSCOTCH);
        engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        game = GamePlayManager::Instance()->GetGameController<HopscotchController>();
        ASSERT_NE(game, nullptr) << "the catalog's template is the glass bridge";
        // One frame runs before the player and the panel are looked up.
        rt->StepFrames(1);
        player = dynamic_cast<PlayerController*>(game->Player());
        ASSERT_NE(player, nullptr);
        panel = MiniGameUIManager::Instance()->Get<PanelControl>();
    }

    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    std::shared_ptr<MiniGameContainerSO> catalog;
    // These pointers are borrowed from the scene, which owns the objects; the fixture never
    // deletes them.
    HopscotchController* game = nullptr;
    PlayerController* player = nullptr;
    PanelControl* panel = nullptr;
    int wins = 0;
    int loses = 0;
    int shatters = 0;
};

TEST_F(HopscotchTemplateTest, CarriesTheBridgeThePlayerInTheSavedSkinAQueueOfBotsItsSkyAndPanels) {
    Open(1);
    const BridgeController* bridge = game->Bridge();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(static_cast<int>(bridge->Steps().size()), BridgeLayout::kSteps);
    for (const BridgeStep& step : bridge->Steps()) {
        ASSERT_TRUE(step.LeftGlass && step.RightGlass);
        EXPECT_TRUE(step.LeftGlass->GetGameObject()->CompareTag(TagHelper::NON_WALKABLE));
        EXPECT_LT(step.LeftGlass->GetTransform().Position().x, step.RightGlass->GetTransform().Position().x);
    }
    EXPECT_EQ(player->Anim()->GetGameObject()->Name(), "Skin_0") << "the saved skin";
    int bots = 0;
    for (PlayerBase* c : game->PlayersAlive()) {
        // The cast skips everyone in the list who is not a bot, so the player is never compared
        // with its own position.
        if (!dynamic_cast<BotBehavior*>(c)) continue;
        ++bots;
        EXPECT_NE(c->Anim(), nullptr);
        EXPECT_LT(c->GetTransform().Position().z, player->GetTransform().Position().z) << "queued behind";
    }
    EXPECT_GE(bots, 12);
    EXPECT_LT(game->JumpPosition().z, bridge->Steps()[0].LeftGlass->GetTransform().Position().z);
    // The end position must lie more than 3 units beyond the last pair of panels, and the jump
    // position before the first pair, so the course runs along +z.
    EXPECT_GT(game->EndPosition().z, bridge->Steps().back().LeftGlass->GetTransform().Position().z + 3.0f);
    ASSERT_NE(engine::RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(engine::RenderSettings::Skybox()->Name, "HopscotchSky");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(MiniGameUIManager::Instance()->Get<PanelInfo>(), nullptr);
    EXPECT_TRUE(panel->WaitingForTap());
}

TEST_F(HopscotchTemplateTest, CrossingOnTheLitPathWinsWhileTheBotsFollowAndSomeBreakGlass) {
    Open(4);
    panel->TapToStart();
    rt->StepSeconds(1.2f);
    std::vector<bool> safeLeft;
    // One flag per step is enough, as a weak left panel is taken to mean that the right one holds.
    // The flags are copied before the crossing, so later lookups do not touch the glass.
    for (const BridgeStep& step : game->Bridge()->Steps()) safeLeft.push_back(!step.LeftGlass->IsWeak());
    rt->StepSeconds(3.0f);
    ASSERT_TRUE(game->IsGameStart());
    // The cap of 3600 frames makes a game that never ends fail the win check below instead of
    // hanging.
    for (int frame = 0; frame < 60 * 60 && !game->IsGameOver(); ++frame) {
        // CurrentStep serves as the index of the next pair: at 0 the player still stands before
        // the bridge and safeLeft[0] picks the first jump. Once it equals the number of steps
        // there is nothing left to choose, and only frames run until the game is over.
        if (panel->ContentShown() && player->CurrentStep() < static_cast<int>(safeLeft.size())) {
            if (safeLeft[static_cast<size_t>(player->CurrentStep())]) {
                panel->OnClickJumpLeft();
            } else {
                panel->OnClickJumpRight();
            }
        }
        rt->StepFrames(1);
    }
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(player->IsSafe());
    // The player has already won here; the extra ten seconds give the bots time to follow.
    rt->StepSeconds(10.0f);
    int crossedOrOn = 0;
    int fallen = 0;
    for (PlayerBase* c : game->PlayersAlive()) {
        const auto* bot = dynamic_cast<BotBehavior*>(c);
        if (!bot) continue;
        // The list has to keep bots that fell, since fallen is counted from it. A living bot that
        // has not yet taken a step counts in neither total.
        fallen += bot->IsAlive() ? 0 : 1;
        crossedOrOn += bot->IsAlive() && bot->StepCount() > 0 ? 1 : 0;
    }
    EXPECT_GT(crossedOrOn, 0) << "bots follow the player onto the bridge";
    EXPECT_GT(fallen, 0) << "some bots guess wrong";
    EXPECT_GE(shatters, fallen) << "every fallen bot went through a panel it broke";
}

}  // namespace
