// The trigger deep under the bridge that takes whoever falls through a weak panel: the
// character is eliminated and disappears 3 s later; the player's fall loses the game at once.
#pragma once

#include "Engine/Core/Component.h"

namespace MiniGame::Hopscotch {

class DeadZone : public engine::Component {
public:
    /// Seconds a fallen character stays in view before it is deactivated.
    static constexpr float kHideDelay = 3.0f;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace MiniGame::Hopscotch
