// The ice floor's own events: the map controller raises them, every bot follows them.
// Listeners subscribe while enabled.
#pragma once

#include "Engine/Core/Event.h"

namespace MiniGame::BreakingIce {

class EventManager {
public:
    /// A drop cycle has begun: a pattern of cubes is shaking.
    static inline engine::Event<> OnMapStartChange;
    /// The cubes of the last cycle are back and the floor is whole again.
    static inline engine::Event<> OnMapReverted;
};

}  // namespace MiniGame::BreakingIce
