// The volume under the ice: a character that sinks into it is eliminated and removed from
// view 3 s later.
#pragma once

#include "Engine/Core/Component.h"

namespace MiniGame::BreakingIce {

class DeadZone : public engine::Component {
public:
    /// Seconds between the elimination and the character's removal.
    static constexpr float kDeactivateDelay = 3.0f;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace MiniGame::BreakingIce
