// The movement state of the universal player controllers; each maps it to a skin state.
#pragma once

#include <cstdint>

namespace MiniGame {

enum class PlayerState : int32_t {
    IDLE = 0,
    RUN = 1,
    JUMPING = 2,
    DIE = 3,
    DANCE = 4,
    MAKE_POSE = 5,
};

/// The member name ("JUMPING"), or "" for a value outside the enumeration.
inline const char* ToString(PlayerState state) {
    switch (state) {
        case PlayerState::IDLE:
            return "IDLE";
        case PlayerState::RUN:
            return "RUN";
        case PlayerState::JUMPING:
            return "JUMPING";
        case PlayerState::DIE:
            return "DIE";
        case PlayerState::DANCE:
            return "DANCE";
        case PlayerState::MAKE_POSE:
            return "MAKE_POSE";
    }
    return "";
}

}  // namespace MiniGame
