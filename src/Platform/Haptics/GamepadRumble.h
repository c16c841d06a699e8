// Haptics on a desktop: the first connected gamepad that can rumble plays each pattern.
// Only used where a window has started SDL's video; with no gamepad (or headless) a
// pattern simply plays nowhere, which is not an error.
#pragma once

namespace platform {

class GamepadRumble {
public:
    /// Rumbles at strength 0..1 for the seconds; false when no gamepad could.
    static bool Rumble(float strength, float seconds);
    /// Lets go of the gamepad and the controller subsystem (at shutdown; safe to repeat).
    static void Close();
};

}  // namespace platform
