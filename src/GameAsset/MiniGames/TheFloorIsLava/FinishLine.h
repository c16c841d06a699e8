// The finish line at the end of the course (a trigger tagged "Finish Line"): a character
// that crosses it turns round to face back over the lava. The characters finish through
// their own trigger rules.
#pragma once

#include "GameAsset/MiniGames/Shared/CharacterTurns.h"

namespace MiniGame::TheFloorIsLava {

class FinishLine : public MiniGame::FinishLineBase {};

}  // namespace MiniGame::TheFloorIsLava
