// Turns its object about the screen axis at a steady rate on real time: the glow behind a
// newly unlocked skin keeps turning while the game is paused behind the panel.
#pragma once

#include "Engine/Core/Component.h"

namespace content {

class UISpin : public engine::Component {
public:
    /// Degrees per second; negative turns clockwise.
    float DegreesPerSecond = -30.0f;

protected:
    void Update() override;
};

}  // namespace content
