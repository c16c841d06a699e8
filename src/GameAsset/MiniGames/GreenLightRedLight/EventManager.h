// The light events of green light, red light: the doll raises them, the controller, the
// bots and the info panel follow them. Listeners subscribe while enabled.
#pragma once

#include "Engine/Core/Event.h"

namespace MiniGame::GreenLightRedLight {

class EventManager {
public:
    /// A red light begins: the doll turns to watch the field.
    static inline engine::Event<> OnRedLightShow;
    /// A green light begins; the argument is its length in seconds.
    static inline engine::Event<float> OnGreenLightShow;
};

}  // namespace MiniGame::GreenLightRedLight
