/*
 * Subscribes in OnEnable and unsubscribes in OnDisable with the component itself as the key,
 * because each handler captures this and must not stay registered once the component is disabled.
 */
#include "GameAsset/MiniGames/Shared/HideOnGameEvents.h"

#include "Engine/Core/GameObject.h"
#include "GameAsset/MiniGames/EventManager.h"

namespace MiniGame {

void HideOnGameStart::OnEnable() {
    EventManager::OnGameStart.Subscribe(this, [this] { GetGameObject()->SetActive(false); });
}
void HideOnGameStart::OnDisable() {
    EventManager::OnGameStart.Unsubscribe(this);
}

void HideOnGameOver::OnEnable() {
    EventManager::OnGameOver.Subscribe(this, [this] { GetGameObject()->SetActive(false); });
}
void HideOnGameOver::OnDisable() {
    EventManager::OnGameOver.Unsubscribe(this);
}

}  // namespace MiniGame
