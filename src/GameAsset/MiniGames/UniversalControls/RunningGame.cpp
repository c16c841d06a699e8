#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"

#include "Engine/Core/GameObject.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameController.h"

MiniGameController* RunningGame::Of(const engine::Component* from) {
    // The game instance that owns the panel or character comes first: while the next game is
    // being instantiated, GamePlayManager may still point at the old one.
    if (MiniGameController* own = Own(from)) return own;
    return Running();
}

MiniGameController* RunningGame::Own(const engine::Component* from) {
    for (engine::GameObject* object = from ? from->GetGameObject() : nullptr; object;
         object = object->Parent()) {
        if (auto* controller = object->GetComponent<MiniGameController>()) return controller;
    }
    return nullptr;
}

MiniGameController* RunningGame::Running() {
    GamePlayManager* play = GamePlayManager::Instance();
    return play ? play->GameController() : nullptr;
}
