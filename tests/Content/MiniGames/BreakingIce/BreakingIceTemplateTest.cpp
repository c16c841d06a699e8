// The breaking ice template as the game flow instantiates it from the catalog: what it
// carries, and a whole game played out with every cycle: cubes splash into the water, and
// whoever a hole catches ends in the water, never standing disabled on the ice.
#include <gtest/gtest.h>

#include <set>

#include "Content/MiniGames/BreakingIce/BreakingIceMap.h"
#include "Content/MiniGames/BreakingIce/BreakingIceTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/BreakingIce/BotBehavior.h"
#include "GameAsset/MiniGames/BreakingIce/BreakingIceController.h"
#include "GameAsset/MiniGames/BreakingIce/IceCube.h"
#include "GameAsset/MiniGames/BreakingIce/MapController.h"
#include "GameAsset/MiniGames/BreakingIce/UI/PanelControl.h"
#include "GameAsset/MiniGames/BreakingIce/UI/PanelInfo.h"
#include "GameAsset/MiniGames/BreakingIce/Water.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"
#include "GameAsset/Util/LayerMaskHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace {

using namespace MiniGame::BreakingIce;

class BreakingIceTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        // A fixed seed makes the draws taken from engine::Random repeat from run to run, so the
        // whole-game test plays the same course each time.
        engine::Random::InitState(4);
        LayerMaskHelper::RegisterLayers();
        // The templates are registered before the managers exist, because the game is built from
        // the catalog by template further down in this method.
        content::RegisterSkinTemplates();
        content::breakingice::RegisterBreakingIce();
        engine::SceneManager::RegisterScene("BreakingIceTemplateTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("BreakingIceTemplateTest");
        engine::RenderSettings::Reset();
        catalog = MiniGameContainerSO::Load();
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The catalog and the chosen game must be in place before GamePlayManager is added: the
        // controller is fetched right after that, without a frame in between.
        manager->SetCatalog(catalog);
        manager->SelectGame(MiniGameMode::BREAKING_ICE);
        engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        game = GamePlayManager::Instance()->GetGameController<BreakingIceController>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use game
        // without checking it again.
        ASSERT_NE(game, nullptr) << "the catalog's template is the breaking ice game";
        // Subscribed before the first frame is stepped, so sounds that start in that frame, such
        // as the music, are caught. The set keeps each type once, so a count of 1 means "heard at
        // least once", not "played once".
        SoundManager::PlayAudio.Subscribe(this, [this](SoundType type) { sounds.insert(type); });
        SoundManager::PlayAudioLoop.Subscribe(this, [this](SoundType type, auto) { sounds.insert(type); });
    }
    // The sound events are static and outlive the fixture, while the handlers capture this. They
    // must be removed before the fixture is destroyed, or a later test would call into a dead
    // object.
    void TearDown() override {
        SoundManager::PlayAudio.Unsubscribe(this);
        SoundManager::PlayAudioLoop.Unsubscribe(this);
        engine::RenderSettings::Reset();
    }

    engine::Runtime rt;
    std::shared_ptr<MiniGameContainerSO> catalog;
    // Not owned: it points at a component of the instantiated template and is set by SetUp.
    BreakingIceController* game = nullptr;
    std::set<SoundType> sounds;
};

TEST_F(BreakingIceTemplateTest, CarriesTheFloorItsPatternsTheBotsTheCameraTheSkyTheMusicAndThePanels) {
    rt.StepFrames(1);
    MapController* map = game->MapController();
    ASSERT_NE(map, nullptr);
    EXPECT_GE(map->AllIceCube().size(), 64u);
    EXPECT_GE(map->PattenList().size(), 10u);
    // Collects the cubes of all patterns without duplicates. Two patterns of 32 that share one
    // cube add 63, not 64, so the size matches the floor only when the patterns together reach
    // every cube.
    std::set<IceCube*> everDropped;
    for (const IceCubeList& pattern : map->PattenList()) {
        EXPECT_GE(pattern.IcesCube.size(), 4u);
        // The limit is half of the smallest floor accepted above, 64 / 2 = 32.
        EXPECT_LE(pattern.IcesCube.size(), 32u) << "no pattern takes more than half the floor";
        everDropped.insert(pattern.IcesCube.begin(), pattern.IcesCube.end());
    }
    EXPECT_EQ(everDropped.size(), map->AllIceCube().size()) << "no cube is safe for ever";
    EXPECT_NE(map->Ground(), nullptr);
    EXPECT_GT(map->RevertTime(), 0.0f);
    EXPECT_NE(game->GetGameObject()->GetComponentInChildren<Water>(), nullptr);

    ASSERT_NE(game->Player(), nullptr);
    int bots = 0;
    for (PlayerBase* c : game->PlayersAlive()) {
        ASSERT_NE(c->Anim(), nullptr) << "every character wears a skin";
        // The list holds the player as well, so only the characters that cast to BotBehavior are
        // counted.
        bots += dynamic_cast<BotBehavior*>(c) ? 1 : 0;
        EXPECT_NE(c->GetComponent<engine::Rigidbody>(), nullptr);
    }
    EXPECT_GE(bots, 12);
    EXPECT_NE(engine::Camera::Main(), nullptr);
    // Fatal, because the next line reads the name through this pointer.
    ASSERT_NE(engine::RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(engine::RenderSettings::Skybox()->Name, "BreakingIceSky");
    EXPECT_EQ(sounds.count(SoundType::Music_BreakingIce), 1u);

    MiniGameUIManager* ui = MiniGameUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->Get<PanelInfo>(), nullptr);
    EXPECT_NE(ui->Get<PanelControl>(), nullptr);
    auto* stick = ui->Get<PanelUniversalTopDownControl>();
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->GetGameObject()->ActiveInHierarchy()) << "its first push starts the game";
}

TEST_F(BreakingIceTemplateTest, AWholeGameSplashesItsCubesAndLeavesNoCaughtCharacterStandingOnTheIce) {
    rt.StepFrames(1);
    // The player waits it out on the snowbank, out of every pattern's reach.
    PlayerBase* player = game->Player();
    // Kinematic, so that gravity and collisions do not move the player from the spot set on the
    // next line, which lies 0.45 beyond the -kHalf edge in z.
    player->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    player->GetTransform().SetPosition({0.0f, 1.0f, -content::breakingice::FloorLayout::kHalf - 0.45f});
    game->StartGame();
    Water* water = game->GetGameObject()->GetComponentInChildren<Water>();
    int droppedCycles = 0;
    bool wasDown = false;
    // Steps single frames so that no entry into the DOWN phase is missed and the bots are checked
    // after each one.
    while (!game->IsGameOver()) {
        rt.StepFrames(1);
        const bool down = game->MapController()->Phase() == MapPhase::DOWN;
        // Counts only the change into DOWN, not the frames spent there: DOWN, DOWN, another phase,
        // DOWN gives 2.
        if (down && !wasDown) ++droppedCycles;
        wasDown = down;
        // A character out of the game's reach (disabled, alive) must be on its way down; the
        // win at the end stops everyone.
        if (game->IsGameOver()) break;
        for (PlayerBase* c : game->PlayersAlive()) {
            // Skips the player, who is held in place, along with the dead and those still enabled.
            // What remains is alive but disabled, and must have a downward velocity in this very
            // frame.
            if (c == player || !c->IsAlive() || c->Enabled()) continue;
            EXPECT_LT(c->GetComponent<engine::Rigidbody>()->Velocity().y, 0.0f)
                << c->GetGameObject()->Name() << " hangs on the ice";
        }
    }
    // The player never moves or falls, so outlasting the cycles has to count as a win.
    EXPECT_EQ(game->Result(), MiniGameResult::Win);
    EXPECT_GE(droppedCycles, 5);
    EXPECT_EQ(sounds.count(SoundType::SFX_Ice_Earthquake), 1u);
    EXPECT_EQ(sounds.count(SoundType::SFX_Ice_Water_Splash), 1u);
    ASSERT_NE(water, nullptr);
    // The lower limit equals the smallest pattern allowed by the first test, 4 cubes. The upper
    // one shows reuse: with a new effect for each cube, three patterns of 32 would already make
    // 96.
    EXPECT_GE(water->FxPooling().size(), 4u) << "the cubes of a pattern splash as they go in";
    EXPECT_LE(water->FxPooling().size(), 64u) << "finished splashes are reused";
}

}  // namespace
