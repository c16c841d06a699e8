// How the doll and the panels reach the running green-light controller: the controller at
// the root of their own template, or else the game flow's running instance (the same one
// whenever the template was instantiated by the flow).
#pragma once

#include "Engine/Core/Component.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightRedLightController.h"

namespace MiniGame::GreenLightRedLight::Detail {

inline GreenLightRedLightController* RunningController(const engine::Component& from) {
    if (auto* own = from.GetGameObject()->GetComponentInParent<GreenLightRedLightController>()) return own;
    GamePlayManager* play = GamePlayManager::Instance();
    return dynamic_cast<GreenLightRedLightController*>(play ? play->GameController() : nullptr);
}

}  // namespace MiniGame::GreenLightRedLight::Detail
