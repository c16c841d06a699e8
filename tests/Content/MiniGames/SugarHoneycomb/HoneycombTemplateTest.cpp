// The sugar honeycomb template as the game flow instantiates it from the catalog: the six
// candies and their geometry, what the game carries, and whole games played by the
// autoplayer at low and high skill.
#include <gtest/gtest.h>

#include <cmath>

#include "Content/MiniGames/SugarHoneycomb/HoneycombShapes.h"
#include "Content/MiniGames/SugarHoneycomb/SugarHoneycombTemplate.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/AutoPlay/AutoPlay.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/Honeycomb.h"
#include "GameAsset/MiniGames/SugarHoneycomb/HoneycombAutoPlayer.h"
#include "GameAsset/MiniGames/SugarHoneycomb/SugarHoneycombController.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelControl.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelSelectShape.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"

namespace {

using namespace MiniGame::SugarHoneycomb;
namespace hc = content::honeycomb;

// The shoelace formula: cross products of neighbouring corners, summed and halved. The result is
// signed, positive for counterclockwise corners. The square (0,0), (1,0), (1,1), (0,1) sums to 2
// and gives 1. The modulo joins the last corner to the first, and an empty polygon gives 0 without
// reaching it.
float Area(const std::vector<glm::vec2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

TEST(HoneycombShapes, EveryOutlineGoesOnceRoundTheCentreAndItsPiecesFillTheRingAroundIt) {
    ASSERT_GE(hc::Shapes().size(), 6u);
    // Despite its name this is the area of the full disc, which the shape and the pieces around it
    // must add up to.
    const float ring = 3.14159265f * hc::kCandyRadius * hc::kCandyRadius;
    for (const hc::ShapeDef& shape : hc::Shapes()) {
        SCOPED_TRACE(shape.Template);
        // The pieces are cut by angle from the centre, which works only if a ray in any direction
        // crosses the outline once.
        EXPECT_TRUE(hc::IsStarShaped(shape.Outline));
        const float inner = Area(shape.Outline);
        EXPECT_GT(inner, 1.0f);
        float pieces = 0.0f;
        // Piece i spans the angles from step * i to step * (i + 1), so neighbours share an edge
        // and the last piece ends at a full turn.
        const float step = 2.0f * 3.14159265f / static_cast<float>(hc::kPieceCount);
        for (int i = 0; i < hc::kPieceCount; ++i) {
            const auto piece = hc::WedgePiece(shape.Outline, step * i, step * (i + 1));
            // Since Area is signed, this also requires the piece's corners to run
            // counterclockwise.
            EXPECT_GT(Area(piece), 0.0f) << "piece " << i;
            EXPECT_FALSE(engine::Mesh::Triangulate(piece).empty()) << "piece " << i;
            pieces += Area(piece);
        }
        // The pieces and the shape together make the whole round candy (up to its arcs).
        EXPECT_NEAR(pieces + inner, ring, ring * 0.01f);
        // Every corner stays at least 0.5 inside the rim. Checking corners is enough, because a
        // straight edge between two points of a disc cannot leave it.
        for (const glm::vec2& p : shape.Outline) EXPECT_LT(glm::length(p), hc::kCandyRadius - 0.5f);
    }
}

TEST(HoneycombShapes, TheCatalogsShapesAreTheCandiesThatExist) {
    auto catalog = hc::ShapeCatalog();
    ASSERT_NE(catalog, nullptr);
    hc::RegisterSugarHoneycomb();
    // Each entry is tied to the content by two strings: the prefab name must be a registered
    // template, and the picture name must find a shape.
    for (const HoneycombData& data : catalog->Datas()) {
        EXPECT_TRUE(engine::Templates::Exists(data.HoneycombPrefab())) << data.HoneycombPrefab();
        EXPECT_NE(hc::FindShape(data.PreviewSprName()), nullptr) << data.PreviewSprName();
    }
}

// Open hands the controller to the test instead of storing it, because a restart between games may
// replace it.
class HoneycombTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        // Input state is process-wide, so whatever an earlier test left is cleared and the screen
        // gets a fixed portrait size before any panel is built.
        engine::Input::Reset();
        engine::Input::SetScreenSize({720, 1280});
        // The previous shape is static and survives the scene; it is cleared here and in TearDown
        // so that no game depends on the one before it.
        SugarHoneycombController::SetPrevShape(std::nullopt);
        content::RegisterSkinTemplates();
        hc::RegisterSugarHoneycomb();
        engine::SceneManager::RegisterScene("HoneycombTemplateTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("HoneycombTemplateTest");
        engine::RenderSettings::Reset();
        catalog = MiniGameContainerSO::Load();
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetCatalog(catalog);
    }
    void TearDown() override {
        MiniGame::AutoPlay::Disable();
        SugarHoneycombController::SetPrevShape(std::nullopt);
        engine::RenderSettings::Reset();
    }

    SugarHoneycombController* Open() {
        manager->SelectGame(MiniGameMode::SUGAR_HONEYCOMB);
        // GamePlayManager is created on the first call only. A later call selects the game again
        // and returns whatever controller the manager holds, without restarting it.
        if (!play) play = engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        return GamePlayManager::Instance()->GetGameController<SugarHoneycombController>();
    }

    engine::Runtime rt;
    std::shared_ptr<MiniGameContainerSO> catalog;
    GameManager* manager = nullptr;
    GamePlayManager* play = nullptr;
};

TEST_F(HoneycombTemplateTest, OpensOnTheSelectionWithEveryShapeAndEveryCandyIsPlayable) {
    SugarHoneycombController* game = Open();
    ASSERT_NE(game, nullptr) << "the catalog's template is the honeycomb game";
    rt.StepFrames(2);
    ASSERT_NE(game->ShapeInfoSO(), nullptr);
    auto* select = MiniGameUIManager::Instance()->Get<PanelSelectShape>();
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->GetGameObject()->ActiveInHierarchy());
    // This is fatal because the loop below indexes both lists with the same i.
    ASSERT_EQ(select->Items().size(), game->ShapeInfoSO()->Datas().size());
    for (size_t i = 0; i < select->Items().size(); ++i) {
        // The addresses are compared, not the contents: an item points at the controller's own
        // entry, so that list must stay in place while the panel uses it.
        EXPECT_EQ(select->Items()[i]->Data(), &game->ShapeInfoSO()->Datas()[i]);
        EXPECT_NE(select->Items()[i]->Data()->PreviewSpr().Texture, 0u) << "each shape has its picture";
    }
    for (const HoneycombData& data : game->ShapeInfoSO()->Datas()) {
        // Each candy is built directly from its template beside the open game and destroyed at the
        // end of the pass, so the candies do not pile up in the scene.
        engine::GameObject* candy = engine::Templates::Instantiate(data.HoneycombPrefab());
        ASSERT_NE(candy, nullptr);
        auto* honeycomb = candy->GetComponent<Honeycomb>();
        std::string why;
        EXPECT_TRUE(honeycomb->IsPlayable(&why)) << data.HoneycombPrefab() << ": " << why;
        // An untouched candy has one group for every two pieces.
        EXPECT_EQ(honeycomb->GroupsLeft(), hc::kPieceCount / 2);
        // Tracing the outline takes a good part of the minute, but leaves time to break it.
        const float seconds = honeycomb->PerimeterLength() / honeycomb->NeedleSpeed();
        // The time is perimeter divided by needle speed, so a change to either an outline or the
        // speed can push a shape out of the 5 to 15 second range.
        EXPECT_GT(seconds, 5.0f) << data.HoneycombPrefab();
        EXPECT_LT(seconds, 15.0f) << data.HoneycombPrefab();
        engine::GameObject::Destroy(candy);
    }
}

/// Plays the running game at the skill, from the selection to its end; true for a win.
bool PlayOnce(engine::Runtime& rt, float skill) {
    MiniGame::AutoPlay::Enable(skill);
    // The controller is looked up on every call, as the one from the previous game may be gone
    // after a restart.
    SugarHoneycombController* game =
        GamePlayManager::Instance()->GetGameController<SugarHoneycombController>();
    // The loop ends after 4800 frames at the latest; a game without a Win result by then counts as
    // not won, and so does a missing controller.
    for (int frame = 0; frame < 80 * 60 && game && !game->IsGameOver(); ++frame) {
        // The autoplayer acts before the step, so its input is in place for the frame about to
        // run.
        MiniGame::AutoPlay::BeforeFrame();
        rt.StepFrames(1);
    }
    return game && game->Result() == MiniGameResult::Win;
}

TEST_F(HoneycombTemplateTest, TheAutoplayerWinsClearlyMoreOftenAtHighSkillThanAtLowSkill) {
    // The policy is registered here so that the test does not rely on another one having filled
    // the table of games.
    MiniGame::AutoPlay::RegisterPolicy(MiniGameMode::SUGAR_HONEYCOMB, [](float skill) {
        return std::make_unique<HoneycombAutoPlayer>(skill);
    });
    int wins[3] = {0, 0, 0};
    const float skills[3] = {0.0f, 0.5f, 1.0f};
    for (int s = 0; s < 3; ++s) {
        // All three skills play the same 20 seeds, so the difference in wins comes from the skill
        // and not from luckier draws.
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(seed);
            SugarHoneycombController::SetPrevShape(std::nullopt);
            // The first of the 60 games builds the play manager; the others restart it in the same
            // scene.
            if (!play) {
                Open();
            } else {
                play->RestartGame();
            }
            rt.StepFrames(1);
            wins[s] += PlayOnce(rt, skills[s]) ? 1 : 0;
            // Autoplay goes off before the next restart, and PlayOnce enables it again with the
            // skill for that game.
            MiniGame::AutoPlay::Disable();
        }
    }
    // The counts go into the test report even when the test passes, which helps when tuning the
    // autoplayer.
    RecordProperty("wins_skill0", wins[0]);
    RecordProperty("wins_skill05", wins[1]);
    RecordProperty("wins_skill1", wins[2]);
    EXPECT_GE(wins[2], 12) << "skill 1 wins most games";
    // With 12 wins at skill 1, skill 0 may win at most 4: a margin of 8 passes, 7 does not.
    EXPECT_GE(wins[2] - wins[0], 8) << "skill 0 won " << wins[0] << ", skill 1 won " << wins[2];
}

}  // namespace
