// The real mini-game scene's shared UI: the scene builder gives its UIManager the bar and
// the pause panel, whatever other shared panels are built beside them.
#include <gtest/gtest.h>

#include "Content/Game.h"
#include "Content/Scenes/SceneNames.h"
#include "Content/UI/InGame/InGamePanelsBuilder.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UI.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/PersistentObjectsTestKit.h"
#include "Engine/Render/Camera.h"
#include "GameAsset/MiniGames/BaseMiniGameEnv/BaseMiniGameEnv.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameTestKit.h"
#include "GameAsset/UI/MiniGame/PanelNavigate.h"
#include "GameAsset/UI/MiniGame/PanelPause.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace {

// Runs the content's registered mini-game scene on an in-memory save, with a test catalogue and
// the hopscotch mode chosen. The scene is left running after two frames, so each test starts with
// the game in play and no panel opened by hand.
class MiniGameSceneUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        engine::Input::SetScreenSize({360, 640});
        content::RegisterContent();
        catalog = MakeTestCatalog();
        // Catalogue and mode are set before the load, so the scene can find them from its first
        // frame.
        AddTestGameManager(catalog, MiniGameMode::HOPSCOTCH);
        engine::SceneManager::LoadScene(content::kMiniGameScene);
        runtime.StepFrames(2);
    }

    // Null when no play manager exists; tests assert on it before using the game.
    MiniGameController* Game() const {
        return GamePlayManager::Instance() ? GamePlayManager::Instance()->GameController() : nullptr;
    }
    // A panel that was never registered also reads as not shown, so a test that expects false has
    // to check separately that the panel exists.
    bool PauseShown() const {
        PanelPause* pause = UIManager::Instance()->Get<PanelPause>();
        return pause && pause->GetGameObject()->ActiveSelf();
    }

    engine::Runtime runtime;
    std::shared_ptr<MiniGameContainerSO> catalog;
};

TEST_F(MiniGameSceneUITest, TheScenesUIManagerHoldsTheBarAndThePausePanel) {
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_NE(UIManager::Instance()->Get<PanelNavigate>(), nullptr);
    EXPECT_NE(UIManager::Instance()->Get<PanelPause>(), nullptr);
    ASSERT_NE(Game(), nullptr);
    EXPECT_FALSE(PauseShown());
}

// The scene's environment is reachable as one instance and holds the UI camera: it draws
// only the interface layer, after the game's camera and over its picture.
TEST_F(MiniGameSceneUITest, TheEnvironmentHoldsTheUICameraOverTheGamesPicture) {
    BaseMiniGameEnv* env = BaseMiniGameEnv::Instance();
    ASSERT_NE(env, nullptr);
    engine::Camera* camera = env->BaseUICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->CullingMask, BaseMiniGameEnv::kUIMask);
    // Clearing depth alone keeps the colours already drawn by the game's camera; a colour clear
    // would wipe them.
    EXPECT_EQ(camera->ClearFlags, engine::CameraClearFlags::Depth);
    EXPECT_GT(camera->Depth, 0.0f);
    EXPECT_FALSE(camera->GetGameObject()->CompareTag("MainCamera"));
}

TEST_F(MiniGameSceneUITest, ATapOnThePauseButtonReachesItAndEscDoesTheSame) {
    ASSERT_NE(Game(), nullptr);
    engine::Button* button = engine::UI::FindButton(content::kPauseHandler);
    ASSERT_NE(button, nullptr);
    const auto centre = engine::UI::ScreenCenter(button->GetGameObject());
    ASSERT_TRUE(centre);
    // Nothing else the scene builds lies over the pause button.
    EXPECT_EQ(engine::UI::FindAt(*centre), button->GetGameObject()->FindChild("Face"));
    // The tap goes in by screen position rather than by calling the handler, and the frame step
    // lets it be processed before the checks.
    engine::UI::Tap(*centre);
    runtime.StepFrames(1);
    EXPECT_TRUE(PauseShown());
    EXPECT_TRUE(Game()->GamePaused());

    // Closing has an animation, so the panel object turns inactive only after the step below.
    UIManager::Instance()->Get<PanelPause>()->OnClickClose();
    runtime.StepSeconds(0.6f);
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(Game()->GamePaused());

    // The key must be down during the stepped frame to count as a press. It is released afterwards
    // because injected input is global and would otherwise stay held.
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    runtime.StepFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    EXPECT_TRUE(PauseShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

}  // namespace
