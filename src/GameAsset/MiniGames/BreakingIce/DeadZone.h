// The volume under the ice: a character that sinks into it is eliminated and removed from
// view 3 s later (the shared dead zone's own rule; the controller loses the game when it
// is the player).
#pragma once

#include "GameAsset/MiniGames/Shared/DeadZoneBase.h"

namespace MiniGame::BreakingIce {

class DeadZone : public MiniGame::DeadZoneBase {};

}  // namespace MiniGame::BreakingIce
