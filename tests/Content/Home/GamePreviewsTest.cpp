#include <gtest/gtest.h>

#include "Content/UI/Home/GamePreviews.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/SO/MiniGameInfo.h"

namespace {

/// Counts wake-ups, so a test can tell whether a copied map's behaviours ever ran.
class WakeProbe : public engine::Component {
public:
    static inline int Awakened = 0;
    void Awake() override { ++Awakened; }
};

class GamePreviewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        engine::Renderer::InitNull();
        WakeProbe::Awakened = 0;
        MapCopies = 0;
        engine::Templates::Register("PreviewTest_Map", [](engine::GameObject& root) {
            ++MapCopies;
            root.AddComponent<WakeProbe>();
            for (int i = 0; i < 4; ++i) {
                engine::GameObject* block = engine::GameObject::Create("Block", &root);
                block->GetTransform().SetLocalPosition({0.0f, 0.0f, 4.0f * static_cast<float>(i)});
                block->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), nullptr);
                block->AddComponent<WakeProbe>();
            }
        });
    }

    static inline int MapCopies = 0;
    engine::Runtime runtime;
};

// A built game is filmed from its map; the copy's behaviours never wake (no timers, no
// analytics), only its meshes are drawn, for one frame, and then the stage is cleared.
TEST_F(GamePreviewsTest, ABuiltGameIsFilmedFromItsMapWithoutWakingItsBehaviours) {
    const MiniGameInfo built(MiniGameMode::TUG_OF_WAR, "Tug of War", "", "PreviewTest_Map");
    content::GamePreviewStudio* studio = content::GamePreviewStudio::Get();
    const std::optional<engine::Sprite> sprite = studio->PreviewOf(built);
    ASSERT_TRUE(sprite.has_value());
    EXPECT_NE(sprite->Texture, 0u);
    EXPECT_TRUE(studio->IsRendered(MiniGameMode::TUG_OF_WAR));
    EXPECT_FALSE(studio->Idle());

    runtime.StepFrames(4);
    EXPECT_TRUE(studio->Idle());
    EXPECT_EQ(WakeProbe::Awakened, 0);
    EXPECT_TRUE(studio->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
    // The same picture is handed out again without a second shot.
    EXPECT_EQ(studio->PreviewOf(built)->Texture, sprite->Texture);
}

// A game without a template still gets a picture of its own: a card in its colour.
TEST_F(GamePreviewsTest, AGameWithoutTemplateGetsACardInItsColour) {
    content::GamePreviewStudio* studio = content::GamePreviewStudio::Get();
    MiniGameInfo lava(MiniGameMode::THE_FLOOR_IS_LAVA, "The Floor Is Lava", "", "No_Such_Map");
    MiniGameInfo ice(MiniGameMode::BREAKING_ICE, "Breaking Ice", "", "No_Such_Map");
    lava.SetPreviewColor({0.95f, 0.32f, 0.18f, 1.0f});
    ice.SetPreviewColor({0.52f, 0.80f, 0.98f, 1.0f});
    const auto lavaCard = studio->PreviewOf(lava);
    const auto iceCard = studio->PreviewOf(ice);
    ASSERT_TRUE(lavaCard && iceCard);
    EXPECT_NE(lavaCard->Texture, 0u);
    EXPECT_NE(lavaCard->Texture, iceCard->Texture);
    EXPECT_EQ(engine::Renderer::TextureSize(lavaCard->Texture),
              glm::ivec2(content::kPreviewWidth, content::kPreviewHeight));
    EXPECT_FALSE(studio->IsRendered(MiniGameMode::THE_FLOOR_IS_LAVA));
}

// A run that draws nothing (headless without pictures) films nothing: the map is still
// copied once (its build's random draws belong to the run), then let go at once, unopened.
TEST_F(GamePreviewsTest, ARunThatDrawsNothingLetsTheCopyGoUnfilmed) {
    engine::Renderer::SetPresentWithoutGpu(false);
    content::GamePreviewStudio* studio = content::GamePreviewStudio::Get();
    const MiniGameInfo built(MiniGameMode::TUG_OF_WAR, "Tug of War", "", "PreviewTest_Map");
    const std::optional<engine::Sprite> sprite = studio->PreviewOf(built);
    const bool idleAtOnce = studio->Idle();
    runtime.StepFrames(1);
    engine::Renderer::SetPresentWithoutGpu(true);

    ASSERT_TRUE(sprite.has_value());
    EXPECT_NE(sprite->Texture, 0u);
    EXPECT_EQ(engine::Renderer::TextureSize(sprite->Texture),
              glm::ivec2(content::kPreviewWidth, content::kPreviewHeight));
    EXPECT_EQ(MapCopies, 1);
    EXPECT_TRUE(idleAtOnce);
    EXPECT_EQ(WakeProbe::Awakened, 0);
    EXPECT_TRUE(studio->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
    EXPECT_EQ(studio->PreviewOf(built)->Texture, sprite->Texture);
    EXPECT_EQ(MapCopies, 1);
}

}  // namespace
