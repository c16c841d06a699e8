// The finish line across the far end of the field (a trigger tagged "Finish Line"): a
// character that crosses it turns round to face back over the field. The characters
// finish through their own trigger rules.
#pragma once

#include "GameAsset/MiniGames/Shared/CharacterTurns.h"

namespace MiniGame::GreenLightRedLight {

class FinishLine : public MiniGame::FinishLineBase {
public:
    /// Seconds the crossing character's skin takes to turn round.
    static constexpr float kTurnTime = MiniGame::kFinishTurnTime;
};

}  // namespace MiniGame::GreenLightRedLight
