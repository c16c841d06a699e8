// The green light, red light template as the game flow instantiates it from the catalog:
// what it carries, the doll's visible turn, and a whole game played out with the player
// standing still until time-up.
#include <gtest/gtest.h>

#include <cmath>

#include "Content/MiniGames/GreenLightRedLight/GreenLightRedLightTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/BotBehavior.h"
#include "GameAsset/MiniGames/GreenLightRedLight/DollBehavior.h"
#include "GameAsset/MiniGames/GreenLightRedLight/EventManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightRedLightController.h"
#include "GameAsset/MiniGames/GreenLightRedLight/UI/PanelControl.h"
#include "GameAsset/MiniGames/GreenLightRedLight/UI/PanelInfo.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversal3rdPersonControl.h"

namespace {

using namespace MiniGame::GreenLightRedLight;

class GreenLightTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        // Registered first, since the catalog's entry is turned into a running game later in this
        // method.
        content::RegisterSkinTemplates();
        content::greenlight::RegisterGreenLightRedLight();
        engine::SceneManager::RegisterScene("GreenLightTemplateTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("GreenLightTemplateTest");
        engine::RenderSettings::Reset();
        catalog = MiniGameContainerSO::Load();
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Catalog and selection come before GamePlayManager, because the controller is asked for
        // immediately after it is added, with no frame stepped.
        manager->SetCatalog(catalog);
        manager->SelectGame(MiniGameMode::GREEN_LIGHT_RED_LIGHT);
        engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        game = GamePlayManager::Instance()->GetGameController<GreenLightRedLightController>();
        ASSERT_NE(game, nullptr) << "the catalog's template is the green-light game";
        // Counts the calls instead of setting a flag, so the time-up test can tell one loss from a
        // repeated one. The name is written in full because plain EventManager here means the one
        // in MiniGame::GreenLightRedLight.
        MiniGame::EventManager::OnGameLose.Subscribe(this, [this] { ++loses; });
    }
    // The event is static and its handler captures this, so it must be released before the fixture
    // goes. The render settings are global too and are reset for the next test.
    void TearDown() override {
        MiniGame::EventManager::OnGameLose.Unsubscribe(this);
        engine::RenderSettings::Reset();
    }

    // Heading about the vertical axis, in degrees.
    static float Yaw(const engine::Transform& t) { return engine::Transform::ToEuler(t.Rotation()).y; }

    engine::Runtime rt;
    std::shared_ptr<MiniGameContainerSO> catalog;
    GreenLightRedLightController* game = nullptr;
    int loses = 0;
};

TEST_F(GreenLightTemplateTest, CarriesThePlayerBotsFinishLineDollSkyAndPanels) {
    rt.StepFrames(1);
    ASSERT_NE(game->Player(), nullptr);
    EXPECT_TRUE(game->Player()->GetGameObject()->CompareTag("Player"));
    EXPECT_EQ(game->Player()->Anim()->GetGameObject()->Name(), "Skin_0") << "the saved skin";
    int bots = 0;
    for (PlayerBase* c : game->PlayersAlive()) {
        // The player is in this list too; the cast leaves only the bots to be counted and checked
        // for their tag.
        if (dynamic_cast<BotBehavior*>(c)) {
            ++bots;
            EXPECT_TRUE(c->GetGameObject()->CompareTag("Other Player"));
            EXPECT_NE(c->Anim(), nullptr);
        }
    }
    EXPECT_GE(bots, 15);

    const auto lines = engine::GameObject::FindGameObjectsWithTag("Finish Line");
    // Exactly one line is required, and the check is fatal because lines[0] is used right below.
    ASSERT_EQ(lines.size(), 1u);
    auto* trigger = lines[0]->GetComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    // Measured from the player's start, not from the origin: a start at z = -20 would need the
    // line beyond z = 10.
    EXPECT_GT(lines[0]->GetTransform().Position().z, game->Player()->GetTransform().Position().z + 30.0f)
        << "far up the field (+z) from the start";

    EXPECT_NE(engine::RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(engine::RenderSettings::Skybox()->Name, "GreenLightSky");

    MiniGameUIManager* ui = MiniGameUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->Get<PanelControl>(), nullptr);
    EXPECT_NE(ui->Get<PanelInfo>(), nullptr);
    EXPECT_NE(ui->Get<PanelUniversal3rdPersonControl>(), nullptr);
}

TEST_F(GreenLightTemplateTest, TheDollTurnsRoundToWatchDuringRedAndBackForGreen) {
    rt.StepFrames(1);
    auto* doll = game->GetGameObject()->GetComponentInChildren<DollBehavior>();
    ASSERT_NE(doll, nullptr);
    engine::GameObject* turn = doll->GetGameObject()->FindChild("turn");
    ASSERT_NE(turn, nullptr);
    game->StartGame();
    int reds = 0;
    // The handler holds a reference to the local reds, so it has to be unsubscribed before this
    // test returns; TearDown does not cover this event.
    EventManager::OnRedLightShow.Subscribe(this, [&] { ++reds; });
    while (reds == 0) rt.StepFrames(1);
    // The turn takes time to play, so the angle is read 0.8 s after the signal and not in the same
    // frame.
    rt.StepSeconds(0.8f);
    // A half turn can read as 180 or -180, so the sign is dropped: -179 becomes 179 and lies
    // within the 3 degrees allowed.
    EXPECT_NEAR(std::abs(Yaw(turn->GetTransform())), 180.0f, 3.0f) << "facing the field";
    while (doll->RedLightTime() > 0.0f) rt.StepFrames(1);
    rt.StepSeconds(0.8f);
    // Zero has no such double reading, so the sign is kept and anything from -8 to 8 passes.
    EXPECT_NEAR(Yaw(turn->GetTransform()), 0.0f, 8.0f) << "back to the tree";
    EventManager::OnRedLightShow.Unsubscribe(this);
}

TEST_F(GreenLightTemplateTest, AStillPlayerLosesAtTimeUpAndEveryBotEndsAcrossOrFallen) {
    rt.StepFrames(1);
    game->StartGame();
    // One second more than the 60 s of play, so time-up has passed when the loss is counted.
    rt.StepSeconds(61.0f);
    EXPECT_EQ(loses, 1);
    // At 0.1 s apart, 4 s leaves room for about 40 eliminations.
    rt.StepSeconds(4.0f);  // the eliminations after time-up, 0.1 s apart
    int across = 0;
    int fallen = 0;
    // Goes through the children of "Characters" instead of PlayersAlive, because the fallen have
    // to be counted as well.
    for (const auto& child : game->GetGameObject()->FindChild("Characters")->Children()) {
        auto* c = child->GetComponent<PlayerBase>();
        ASSERT_NE(c, nullptr);
        // Passes only when exactly one of the two holds. Safe and alive compares true with false
        // and passes; safe and dead compares true with true and fails, and so does a character
        // that is alive but not across.
        EXPECT_NE(c->IsSafe(), c->IsAlive() == false) << child->Name() << " is across or fallen, never both";
        across += c->IsSafe() ? 1 : 0;
        fallen += c->IsAlive() ? 0 : 1;
        if (c->IsSafe()) {
            EXPECT_EQ(c->Anim()->CurrentState(), CharacterState::DANCE);
        }
    }
    EXPECT_FALSE(game->Player()->IsAlive()) << "the player never crossed";
    EXPECT_GT(across, 0) << "some bots reach the line in 60 s";
    // The player accounts for one of the fallen, so more than 1 means that at least one bot fell
    // too.
    EXPECT_GT(fallen, 1);
}

}  // namespace
