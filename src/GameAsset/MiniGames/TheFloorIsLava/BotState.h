// What a floor-is-lava bot is doing: waiting for the start, running to its waypoint,
// standing at an edge until its jump target is in reach, in the air, or dancing at the end.
#pragma once

#include <cstdint>

namespace MiniGame::TheFloorIsLava {

enum class BotState : int32_t {
    IDLE = 0,
    RUN = 1,
    WAIT_TO_JUMP = 2,
    JUMPING = 3,
    DANCE = 4,
};

inline const char* ToString(BotState state) {
    switch (state) {
        case BotState::IDLE:
            return "IDLE";
        case BotState::RUN:
            return "RUN";
        case BotState::WAIT_TO_JUMP:
            return "WAIT_TO_JUMP";
        case BotState::JUMPING:
            return "JUMPING";
        case BotState::DANCE:
            return "DANCE";
    }
    return "";
}

}  // namespace MiniGame::TheFloorIsLava
