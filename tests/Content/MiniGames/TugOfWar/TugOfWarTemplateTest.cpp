// The tug-of-war template as the game flow instantiates it from the catalog: what it carries
// and where, the bar measured without complaint, and a whole game lost by an idle player
// whose team is dragged into the pit after the real rope.
#include <gtest/gtest.h>

#include "Content/MiniGames/TugOfWar/TugOfWarTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/TugOfWar/CharacterBehavior.h"
#include "GameAsset/MiniGames/TugOfWar/FinishLine.h"
#include "GameAsset/MiniGames/TugOfWar/GroupPlayer.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"
#include "GameAsset/MiniGames/TugOfWar/UI/PanelControl.h"
#include "GameAsset/MiniGames/TugOfWar/UI/PanelInfo.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"

namespace {

using namespace MiniGame::TugOfWar;

// SetUp leaves the game built but not started. The tests reach the teams through Teams and Team,
// which search the game's hierarchy anew on every call.
class TugOfWarTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        content::RegisterSkinTemplates();
        content::tugofwar::RegisterTugOfWar();
        engine::SceneManager::RegisterScene("TugOfWarTemplateTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("TugOfWarTemplateTest");
        engine::RenderSettings::Reset();
        catalog = MiniGameContainerSO::Load();
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetCatalog(catalog);
        manager->SelectGame(MiniGameMode::TUG_OF_WAR);
        // Capture begins just before the game is built, so errors logged during construction count
        // in the first test's final check while earlier setup messages do not.
        log = std::make_unique<engine::LogCapture>();
        engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        game = GamePlayManager::Instance()->GetGameController<TugOfWarController>();
        ASSERT_NE(game, nullptr) << "the catalog's template is the tug-of-war game";
        // The static event is keyed by this fixture; TearDown must unsubscribe with the same key
        // before the counter goes away.
        MiniGame::EventManager::OnGameLose.Subscribe(this, [this] { ++loses; });
    }
    void TearDown() override {
        MiniGame::EventManager::OnGameLose.Unsubscribe(this);
        engine::RenderSettings::Reset();
    }

    std::vector<GroupPlayer*> Teams() const {
        return game->GetGameObject()->GetComponentsInChildren<GroupPlayer>();
    }
    // Returns the first team on the asked side, or null if there is none, so the first test
    // asserts both results before using them.
    GroupPlayer* Team(bool mine) const {
        for (GroupPlayer* team : Teams()) {
            if (team->IsMySide() == mine) return team;
        }
        return nullptr;
    }

    // Before the runtime, so it outlives the scene: a game left running logs its end with it.
    std::shared_ptr<MiniGameContainerSO> catalog;
    engine::Runtime rt;
    // Held by pointer so that capture can start partway through SetUp. Declared after the runtime,
    // it is destroyed first, so it no longer listens while the scene is taken down.
    std::unique_ptr<engine::LogCapture> log;
    TugOfWarController* game = nullptr;
    int loses = 0;
};

TEST_F(TugOfWarTemplateTest, CarriesTwoTeamsOnTheRopeThePitLinesDeadZonesSkyCameraAndPanels) {
    rt.StepFrames(1);
    ASSERT_NE(game->Player(), nullptr);
    EXPECT_TRUE(game->Player()->GetGameObject()->CompareTag("Player"));
    EXPECT_EQ(game->Player()->Anim()->GetGameObject()->Name(), "Skin_0") << "the saved skin";
    ASSERT_EQ(Teams().size(), 2u);
    GroupPlayer* mine = Team(true);
    GroupPlayer* rival = Team(false);
    ASSERT_TRUE(mine && rival);
    EXPECT_GE(mine->Players().size(), 5u);
    EXPECT_GE(rival->Players().size(), 5u);
    // With the lists of both teams added up, nobody may be missing from the controller's roster or
    // belong to no team.
    EXPECT_EQ(game->PlayersAlive().size(), mine->Players().size() + rival->Players().size());
    EXPECT_NE(std::find(mine->Players().begin(), mine->Players().end(), game->Player()),
              mine->Players().end());
    // The teams stand more than 2 units from the middle on opposite sides, which leaves a gap of
    // over 4 between them.
    for (const CharacterBehavior* c : mine->Players()) {
        EXPECT_LT(c->GetTransform().Position().z, -2.0f) << "the player's side is -z";
        EXPECT_NE(c->Anim(), nullptr);
    }
    for (const CharacterBehavior* c : rival->Players()) EXPECT_GT(c->GetTransform().Position().z, 2.0f);
    ASSERT_NE(mine->RopeConnect(), nullptr);
    ASSERT_NE(rival->RopeConnect(), nullptr);

    // The battle's own +x is the player's winning side, -z in the world.
    const glm::vec3 ahead = game->Battle()->GetTransform().TransformDirection({1.0f, 0.0f, 0.0f});
    // A direction is transformed, not a point, so this tests the battle's rotation and not where
    // it stands.
    EXPECT_NEAR(ahead.z, -1.0f, 1e-4f);
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Finish").size(), 1u) << "the marker";
    const auto zones = engine::GameObject::FindGameObjectsWithTag("Dead Zone");
    ASSERT_EQ(zones.size(), 2u);
    for (const engine::GameObject* zone : zones)
        EXPECT_TRUE(zone->GetComponent<engine::BoxCollider>()->IsTrigger());
    const auto floors = engine::GameObject::FindGameObjectsWithTag("Non Walkable");
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_LT(floors[0]->GetTransform().Position().y, -3.0f) << "far down the pit";
    int ally = 0;
    for (const FinishLine* line : game->GetGameObject()->GetComponentsInChildren<FinishLine>()) {
        ally += line->IsAllyFinishLine() ? 1 : 0;
        // The comparison works both ways: an ally line must have negative z, and a line with
        // negative z must be the ally's. The count after the loop makes sure that there is exactly
        // one.
        EXPECT_EQ(line->IsAllyFinishLine(), line->GetTransform().Position().z < 0.0f)
            << "the ally line is ours";
    }
    EXPECT_EQ(ally, 1);

    EXPECT_NE(engine::RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(engine::RenderSettings::Skybox()->Name, "TugOfWarSky");
    ASSERT_NE(engine::Camera::Main(), nullptr);
    MiniGameUIManager* ui = MiniGameUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->Get<PanelControl>(), nullptr);
    ASSERT_NE(ui->Get<PanelInfo>(), nullptr);
    EXPECT_GT(ui->Get<PanelInfo>()->StartDistance(), 2.0f);
    // No errors may have been logged since the capture began in SetUp, through building the game
    // and its first frame.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(TugOfWarTemplateTest, AnIdlePlayerLosesAndTheTeamIsDraggedIntoThePitAfterTheRealRope) {
    rt.StepFrames(1);
    auto* control = MiniGameUIManager::Instance()->Get<PanelControl>();
    // This tap starts the game and is the only pull the player makes; from here on the rivals meet
    // no input.
    control->OnTapPull();
    ASSERT_TRUE(game->IsGameStart());
    engine::GameObject* fake = game->Battle()->FindChild("RopeFake");
    engine::GameObject* real = game->GetGameObject()->FindChild("RopeReal");
    ASSERT_TRUE(fake && real);
    EXPECT_TRUE(fake->ActiveSelf());
    EXPECT_FALSE(real->ActiveSelf());
    rt.StepSeconds(10.0f);
    EXPECT_EQ(loses, 1);
    // Teams start with at least five members, so the losing side must have dropped some from its
    // list by now.
    EXPECT_EQ(Team(true)->Players().size(), 3u) << "cut down to three";
    EXPECT_FALSE(game->Player()->IsAlive());
    EXPECT_FALSE(fake->ActiveSelf());
    EXPECT_TRUE(real->ActiveSelf());
    // Losing and falling are checked apart; these four seconds give the characters time to reach
    // the bottom.
    rt.StepSeconds(4.0f);
    // The loop goes through the root's direct children instead of the team's list, which has been
    // cut down. A character parented deeper is not looked at, and every one found here must be
    // below -3.
    for (const auto& child : game->GetGameObject()->Children()) {
        if (auto* c = child->GetComponent<CharacterBehavior>()) {
            EXPECT_LT(c->GetTransform().Position().y, -3.0f) << child->Name() << " is down the pit";
        }
    }
    EXPECT_LT(Team(true)->RopeConnect()->GetTransform().Position().y, 0.0f);
    int below = 0;
    // Only some pieces need to be below -1, as the rope is expected to hang over the edge and not
    // to lie wholly in the pit.
    for (const auto& piece : real->Children()) below += piece->GetTransform().Position().y < -1.0f ? 1 : 0;
    EXPECT_GT(below, 3) << "the real rope hangs over the edge into the pit";
    // The winning side is checked in the same scene, so the long wait must not have moved it out
    // of its dance.
    for (const CharacterBehavior* c : Team(false)->Players()) {
        EXPECT_EQ(c->Anim()->CurrentState(), CharacterState::DANCE);
    }
}

TEST_F(TugOfWarTemplateTest, ACopyBuiltAwayFromTheOriginKeepsItsLayoutAroundItsRoot) {
    // The game list films a copy of the template far below the world.
    auto* stage = engine::GameObject::Create("Stage");
    // The stage is made inactive before the copy is placed under it, so a second game does not run
    // beside the fixture's.
    stage->SetActive(false);
    // The offset differs from zero on all three axes, so a part placed in world coordinates would
    // show up whichever axis it got wrong.
    stage->GetTransform().SetPosition({3.0f, -500.0f, 7.0f});
    engine::GameObject* copy = engine::Templates::Instantiate(content::tugofwar::kTemplateName, stage);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<TugOfWarController>();
    // No frame is stepped after instantiation, so the player must be wired up by the template
    // itself.
    ASSERT_NE(copied->Player(), nullptr);
    // Taking the world position into the root's own space cancels the stage's offset. A player
    // left at its world position would come out about 500 units away from where the fixture's game
    // has it.
    const glm::vec3 inCopy =
        copy->GetTransform().InverseTransformPoint(copied->Player()->GetTransform().Position());
    const glm::vec3 inGame =
        game->GetTransform().InverseTransformPoint(game->Player()->GetTransform().Position());
    // The fixture's game serves as the reference. Floats near 500 are about 0.00003 apart, so an
    // exact match cannot be expected and the tolerance is 0.001.
    EXPECT_NEAR(glm::distance(inCopy, inGame), 0.0f, 1e-3f);
    // For the battle only the height is compared, the axis on which the stage is moved furthest.
    EXPECT_NEAR(copy->GetTransform().InverseTransformPoint(copied->Battle()->GetTransform().Position()).y,
                0.0f, 1e-3f);
}

}  // namespace
