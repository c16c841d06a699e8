// Work finished on another thread (an HTTP fetch, a file read) is posted here and runs on
// the main thread at the start of the next frame.
#pragma once

#include "Engine/Core/Function.h"

namespace engine {

class MainThread {
public:
    /// Thread-safe. The function runs on the main thread during the next frame.
    static void Post(Function<void()> fn);
    /// Runs everything posted so far (called by the runtime each frame).
    static void Drain();
    static size_t PendingCount();
};

}  // namespace engine
