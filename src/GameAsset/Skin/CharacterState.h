// The look states a character's skin can be put in. The numbers the skin's animator
// receives for them are not these values (RUN sends 1, JUMP sends 2): see
// CharacterAnimController.
#pragma once

#include <cstdint>

enum class CharacterState : int32_t {
    IDLE = 0,
    JUMP = 1,
    RUN = 2,
    DANCE = 3,
    DIE = 4,
    FALL = 5,
    TUG_RIGHT = 6,
    TUG_LEFT = 7,
    JUMP_NO_DELAY = 8,
    MAKE_POSE = 9,
};

inline const char* ToString(CharacterState state) {
    switch (state) {
        case CharacterState::IDLE: return "IDLE";
        case CharacterState::JUMP: return "JUMP";
        case CharacterState::RUN: return "RUN";
        case CharacterState::DANCE: return "DANCE";
        case CharacterState::DIE: return "DIE";
        case CharacterState::FALL: return "FALL";
        case CharacterState::TUG_RIGHT: return "TUG_RIGHT";
        case CharacterState::TUG_LEFT: return "TUG_LEFT";
        case CharacterState::JUMP_NO_DELAY: return "JUMP_NO_DELAY";
        case CharacterState::MAKE_POSE: return "MAKE_POSE";
    }
    return "UNKNOWN";
}
