// Hands an SDK callback to the main thread after a delay of real (unscaled) time, never
// inside the call that asked. Headless runs advance that time by the frame step, so tests
// see the same order every run.
#pragma once

#include "Engine/Core/Function.h"

namespace platform {

void Deliver(float unscaledSeconds, engine::Function<void()> fn);

}  // namespace platform
