// The mini-game scene: the game flow, the selected game's template, and the panels every
// game shares (navigation, pause, result, unlock, settings).
#include "Content/Scenes/SceneBuilders.h"
#include "Engine/Core/GameObject.h"
#include "GameAsset/MiniGames/GamePlayManager.h"

namespace content {

void BuildMiniGameScene(engine::Scene&) {
    engine::GameObject::Create("BaseMiniGameEnv");
    engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
}

}  // namespace content
