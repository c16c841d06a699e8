// The curves a tween can follow from its start (t = 0) to its end (t = 1). OutQuad is the
// default of every tween. Back eases overshoot, so values briefly leave the 0..1 range.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : int32_t {
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};
const char* ToString(Ease ease);

/// The eased progress for a linear progress t in [0, 1]; exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
