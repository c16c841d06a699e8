// The glass bridge's own event: the player has landed on a step and more steps lie ahead,
// so the jump buttons come back. Listeners subscribe while enabled.
#pragma once

#include "Engine/Core/Event.h"

namespace MiniGame::Hopscotch {

class EventManager {
public:
    /// The player landed on a step and the bridge goes on.
    static inline engine::Event<> OnPlayerFinishJump;
};

}  // namespace MiniGame::Hopscotch
