// The animator controller every chicken skin uses: the integer "State" picks idle, run,
// jump, fall, die, tug and pose states; the triggers "Idle" and "Dance" enter idle and
// dance; "Pose" (1 to 6) picks the pose while "State" is 10. Its clips move the parts named
// body, head, wing_l, wing_r, leg_l and leg_r.
#pragma once

#include "Engine/Animation/AnimatorController.h"

#include <memory>

namespace engine {

class CharacterAnimatorController {
public:
    static constexpr const char* kBody = "body";
    static constexpr const char* kHead = "head";
    static constexpr const char* kWingLeft = "wing_l";
    static constexpr const char* kWingRight = "wing_r";
    static constexpr const char* kLegLeft = "leg_l";
    static constexpr const char* kLegRight = "leg_r";
    static constexpr int kPoseCount = 6;

    /// The shared controller, built on first use.
    static std::shared_ptr<const AnimatorController> Shared();
    /// A fresh copy (for a skin that wants to add states of its own).
    static std::shared_ptr<AnimatorController> Build();
};

}  // namespace engine
