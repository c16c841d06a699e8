// How the teams, lines and panels reach the running tug-of-war controller: the one at the
// root of their own template, else the game flow's running instance.
#pragma once

#include "Engine/Core/Component.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"

namespace MiniGame::TugOfWar::Detail {

inline TugOfWarController* RunningController(const engine::Component& from) {
    return dynamic_cast<TugOfWarController*>(RunningGame::Of(&from));
}

}  // namespace MiniGame::TugOfWar::Detail
