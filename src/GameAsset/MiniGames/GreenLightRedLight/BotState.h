// What a green-light bot is doing: waiting, running, or frozen in a pose.
#pragma once

#include <cstdint>

namespace MiniGame::GreenLightRedLight {

enum class BotState : int32_t {
    IDLE = 0,
    RUN = 1,
    MAKE_POSE = 2,
};

inline const char* ToString(BotState state) {
    switch (state) {
        case BotState::IDLE:
            return "IDLE";
        case BotState::RUN:
            return "RUN";
        case BotState::MAKE_POSE:
            return "MAKE_POSE";
    }
    return "";
}

}  // namespace MiniGame::GreenLightRedLight
