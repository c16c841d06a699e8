// The keyboard as a second joystick for desktop players: WASD or the arrow keys give a full
// tilt in their direction, diagonals normalised. The on-screen stick stays primary.
#pragma once

#include <glm/glm.hpp>

class DesktopSteering {
public:
    /// The tilt the held steering keys give; (0, 0) when none (or opposite ones) are held.
    static glm::vec2 Direction();
    /// True in the frame a steering key went down.
    static bool AnySteeringKeyDown();
    /// The joystick's tilt when it reads one, else the keys' tilt.
    static glm::vec2 Combine(glm::vec2 joystick);
};
