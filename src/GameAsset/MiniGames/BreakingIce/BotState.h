// What a breaking-ice bot is doing: standing, running for a cube, or falling into the water
// (for good).
#pragma once

#include <cstdint>

namespace MiniGame::BreakingIce {

enum class BotState : int32_t {
    IDLE = 0,
    RUN = 1,
    FALL = 2,
};

inline const char* ToString(BotState state) {
    switch (state) {
        case BotState::IDLE:
            return "IDLE";
        case BotState::RUN:
            return "RUN";
        case BotState::FALL:
            return "FALL";
    }
    return "";
}

}  // namespace MiniGame::BreakingIce
