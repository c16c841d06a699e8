// The mini-game scene: the game flow, the selected game's template, and the panels every
// game shares (navigation, pause, result, unlock, settings).
#include "Content/Scenes/SceneBuilders.h"
#include "Content/UI/InGame/InGamePanelsBuilder.h"
#include "Content/UI/Result/ResultPanelsBuilder.h"
#include "Content/UI/Setting/PanelSettingBuilder.h"
#include "Engine/UI/Canvas.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "Engine/Core/GameObject.h"
#include "GameAsset/MiniGames/GamePlayManager.h"

namespace content {

void BuildMiniGameScene(engine::Scene&) {
    engine::GameObject::Create("BaseMiniGameEnv");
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
