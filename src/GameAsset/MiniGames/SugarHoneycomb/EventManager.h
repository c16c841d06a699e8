// The honeycomb game's own event: the controller moves play to step 1 (tracing) or step 2
// (breaking); the candy and the control panel follow it. Listeners subscribe while enabled.
#pragma once

#include "Engine/Core/Event.h"

namespace MiniGame::SugarHoneycomb {

class EventManager {
public:
    /// The step now in play: 1 tracing, 2 breaking.
    static inline engine::Event<int> OnActiveStep;
};

}  // namespace MiniGame::SugarHoneycomb
