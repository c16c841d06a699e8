// Movement constants shared by every character: the default jump impulse and run speed.
// PlayerBase's Jump() and Move(input) use them; subclasses pass their own values instead.
#pragma once

class ConstValue {
public:
    /// Upward impulse of a default jump (mass × velocity units).
    static constexpr float JumpForce = 4.0f;
    /// Speed of a default move, units per second.
    static constexpr float MoveSpeed = 2.0f;
};
