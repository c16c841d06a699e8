// The mini-game scene: the game flow, the selected game's template, and the panels every
// game shares (navigation, pause, result, unlock, settings).
#include "Content/Scenes/SceneBuilders.h"
#include "Content/UI/InGame/InGamePanelsBuilder.h"
#include "Content/UI/Result/ResultPanelsBuilder.h"
#include "Content/UI/Setting/PanelSettingBuilder.h"
#include "Engine/UI/Canvas.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "Engine/Core/GameObject.h"
#include "GameAsset/MiniGames/BaseMiniGameEnv/BaseMiniGameEnv.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "Engine/Render/Camera.h"

namespace content {
namespace {

/// The scene's environment and its UI camera: it draws only the interface layer, after the
/// game's camera (a higher depth) and over its picture (depth cleared, colour kept). It is
/// not tagged MainCamera, so the game's camera stays the main one.
void BuildBaseMiniGameEnv() {
    engine::GameObject* env = engine::GameObject::Create("BaseMiniGameEnv");
    engine::GameObject* cameraObject = engine::GameObject::Create("BaseUICamera", env);
    cameraObject->SetLayer(BaseMiniGameEnv::kUILayer);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::Depth;
    camera->CullingMask = BaseMiniGameEnv::kUIMask;
    camera->Depth = 100.0f;
    env->AddComponent<BaseMiniGameEnv>()->SetBaseUICamera(camera);
}

}  // namespace

void BuildMiniGameScene(engine::Scene&) {
    BuildBaseMiniGameEnv();
    engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
    // The scene's panel registry, on the canvas the shared panels are built under.
    engine::GameObject* uiManager = engine::GameObject::Create("UIManager");
    uiManager->AddComponent<engine::Canvas>()->SetSortOrder(10);
    uiManager->AddComponent<UIManager>();
    BuildInGamePanels(uiManager);
    BuildResultPanels(uiManager);
    BuildPanelSetting(uiManager);
}

}  // namespace content
