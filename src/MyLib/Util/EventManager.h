// The app-wide hub of static events: the touch blocker switch and coin balance changes.
#pragma once

#include "Engine/Core/Event.h"

namespace Global {

class EventManager {
public:
    /// True blocks every touch on the interface until false.
    static inline engine::Event<bool> BlockUIRaycast;
    /// Coin balance before and after a change.
    static inline engine::Event<int, int> OnUpdateCoin;
};

}  // namespace Global
