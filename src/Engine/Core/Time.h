// The two clocks of the game: scaled game time and unscaled (real) time. Headless runs
// advance both by a fixed frame time, so every wait is reproducible.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds of this frame (the fixed step inside FixedUpdate).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Scaled seconds since start-up.
    static double TimeSinceStart();
    /// Unscaled seconds since start-up.
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InFixedStep();

    // Driven by the runtime only.
    struct State {
        float DeltaTime = 0.0f;
        float UnscaledDeltaTime = 0.0f;
        float FixedDeltaTime = 0.02f;
        double Time = 0.0;
        double UnscaledTime = 0.0;
        double FixedTime = 0.0;
        float TimeScale = 1.0f;
        int64_t FrameCount = 0;
        int TargetFrameRate = -1;
        bool InFixedStep = false;
    };
    static State& Mutable();
};

}  // namespace engine
