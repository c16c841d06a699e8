#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Content/UI/InGame/InGamePanelsBuilder.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UI.h"
#include "GameAsset/MiniGames/MiniGameTestKit.h"
#include "GameAsset/UI/MiniGame/PanelNavigate.h"
#include "GameAsset/UI/MiniGame/PanelPause.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace {

constexpr glm::ivec2 kScreen{360, 640};

// The mini-game scene's shared UI as the scene builds it, over a running game.
class InGamePanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        engine::Input::SetScreenSize(kScreen);
        engine::SceneManager::RegisterScene("InGamePanelsTest", [](engine::Scene&) {
            // A bright stand-in for the game's 3D view, under the panels' canvas.
            auto* world = engine::GameObject::Create("World");
            world->AddComponent<engine::Canvas>()->SetSortOrder(0);
            auto* sky = engine::GameObject::Create("Sky", world);
            engine::RectTransform::Of(sky)->Stretch();
            auto* skyImage = sky->AddComponent<engine::Image>();
            skyImage->SetColor({0.55f, 0.82f, 1.0f, 1.0f});
            skyImage->SetRaycastTarget(false);
            auto* ui = engine::GameObject::Create("UIManager");
            ui->AddComponent<engine::Canvas>()->SetSortOrder(10);
            ui->AddComponent<UIManager>();
            content::BuildInGamePanels(ui);
            engine::GameObject::Create("Game")->AddComponent<TestMiniGameController>()->Configure(60.0f, true,
                                                                                                  true);
        });
        engine::SceneManager::LoadScene("InGamePanelsTest");
        runtime.StepFrames(2);
        game = engine::GameObject::Find("Game")->GetComponent<TestMiniGameController>();
    }

    bool PauseShown() const {
        return UIManager::Instance()->Get<PanelPause>()->GetGameObject()->ActiveSelf();
    }
    /// A finger tap on the button's centre, as the player makes it.
    bool TapButton(const char* handler) {
        engine::Button* button = engine::UI::FindButton(handler);
        if (!button) return false;
        const auto centre = engine::UI::ScreenCenter(button->GetGameObject());
        if (!centre) return false;
        engine::UI::Tap(*centre);
        runtime.StepFrames(1);
        return true;
    }

    engine::Runtime runtime;
    TestMiniGameController* game = nullptr;
};

TEST_F(InGamePanelsTest, BothPanelsRegisterAndOnlyTheBarShowsAtFirst) {
    ASSERT_NE(UIManager::Instance()->Get<PanelNavigate>(), nullptr);
    ASSERT_NE(UIManager::Instance()->Get<PanelPause>(), nullptr);
    EXPECT_TRUE(UIManager::Instance()->Get<PanelNavigate>()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(PauseShown());
    EXPECT_NE(UIManager::Instance()->Get<PanelPause>()->Anim(), nullptr);  // it pops in and out
    EXPECT_FALSE(game->GamePaused());
}

TEST_F(InGamePanelsTest, PauseButtonSitsTopRightOnScreenAndTheBarLetsOtherTouchesThrough) {
    engine::Button* pause = engine::UI::FindButton(content::kPauseHandler);
    ASSERT_NE(pause, nullptr);
    const auto centre = engine::UI::ScreenCenter(pause->GetGameObject());
    ASSERT_TRUE(centre);
    EXPECT_GT(centre->x, kScreen.x * 0.75f);
    EXPECT_LT(centre->x, kScreen.x - 20.0f);
    EXPECT_GT(centre->y, kScreen.y * 0.8f);  // screen pixels count from the bottom
    EXPECT_LT(centre->y, kScreen.y - 20.0f);
    // The middle of the screen belongs to the game, not to the bar.
    EXPECT_EQ(engine::UI::FindAt({kScreen.x * 0.5f, kScreen.y * 0.5f}), nullptr);
}

TEST_F(InGamePanelsTest, TappingPauseThenResumePausesAndResumesTheGame) {
    ASSERT_TRUE(TapButton(content::kPauseHandler));
    EXPECT_TRUE(PauseShown());
    EXPECT_TRUE(game->GamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    runtime.StepSeconds(0.6f);  // the pop-in plays in real time while the game is frozen
    // While paused the pause button is under the cover: a touch there reaches the cover.
    const auto pauseCentre =
        engine::UI::ScreenCenter(engine::UI::FindButton(content::kPauseHandler)->GetGameObject());
    ASSERT_TRUE(pauseCentre);
    engine::GameObject* touched = engine::UI::FindAt(*pauseCentre);
    ASSERT_NE(touched, nullptr);
    EXPECT_EQ(touched->Parent(), UIManager::Instance()->Get<PanelPause>()->GetGameObject());

    ASSERT_TRUE(TapButton(content::kResumeHandler));
    runtime.StepSeconds(0.6f);  // the pop-out
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(game->GamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Offscreen pictures: the bright pause button in its corner, then the dimmed game under
// a white card while paused. Set FEATHER_INGAME_SHOTS to a folder to keep the pictures.
class InGamePanelsPicture : public InGamePanelsTest {
protected:
    void SetUp() override {
        setenv("MESA_SHADER_CACHE_DIR", FEATHER_SHADER_CACHE_DIR, 0);
        if (!engine::Renderer::InitOffscreen(kScreen.x, kScreen.y)) GTEST_SKIP() << "no OpenGL context";
        engine::Renderer::SetOffscreenSize(kScreen.x, kScreen.y);
        InGamePanelsTest::SetUp();
    }
    glm::ivec4 Pixel(glm::vec2 at) {
        std::vector<uint8_t> rgba;
        glm::ivec2 size{0};
        if (!engine::Renderer::ReadPixels(rgba, size)) return glm::ivec4(-1);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        const size_t i =
            (static_cast<size_t>(size.y - 1 - y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("FEATHER_INGAME_SHOTS"))
            engine::Renderer::Screenshot(std::string(dir) + "/" + name);
    }
};

TEST_F(InGamePanelsPicture, PauseButtonIsYellowAndThePausedCardIsWhiteOverADimmedGame) {
    runtime.StepFrames(1);
    Keep("ingame-playing.png");
    const auto buttonCentre =
        engine::UI::ScreenCenter(engine::UI::FindButton(content::kPauseHandler)->GetGameObject());
    ASSERT_TRUE(buttonCentre);
    // Under the white pause bars, on the yellow face.
    const glm::ivec4 face = Pixel(*buttonCentre - glm::vec2(0.0f, kScreen.x * 0.05f));
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.b, 110);
    const glm::ivec4 cornerBefore = Pixel({10.0f, 10.0f});

    ASSERT_TRUE(TapButton(content::kPauseHandler));
    runtime.StepSeconds(0.6f);
    Keep("ingame-paused.png");
    // The card's margin beside the buttons.
    const glm::ivec4 card = Pixel({kScreen.x * 0.5f + 110.0f, kScreen.y * 0.5f});
    EXPECT_GT(card.r + card.g + card.b, 3 * 235);
    const glm::ivec4 corner = Pixel({10.0f, 10.0f});
    EXPECT_LT(corner.r + corner.g + corner.b, cornerBefore.r + cornerBefore.g + cornerBefore.b);
}

}  // namespace
