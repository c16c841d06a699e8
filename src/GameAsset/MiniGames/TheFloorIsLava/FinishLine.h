// The finish line at the end of the course (a trigger tagged "Finish Line"): a character
// that crosses it turns round to face back over the lava. The characters finish through
// their own trigger rules.
#pragma once

#include "Engine/Core/Component.h"

namespace MiniGame::TheFloorIsLava {

class FinishLine : public engine::Component {
public:
    /// Seconds the crossing character's skin takes to turn round.
    static constexpr float kTurnTime = 0.2f;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace MiniGame::TheFloorIsLava
