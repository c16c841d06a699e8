// Hands an SDK callback to the main thread after a delay of real (unscaled) time, never
// inside the call that asked. Headless runs advance that time by the frame step, so tests
// see the same order every run.
#pragma once

#include <functional>

namespace platform {

void Deliver(float unscaledSeconds, std::function<void()> fn);

}  // namespace platform
