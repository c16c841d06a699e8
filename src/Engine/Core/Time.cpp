/*
 * Holds a single clock state that the getters read and Mutable() exposes for writing; nothing here
 * advances time.
 */
#include "Engine/Core/Time.h"

#include <algorithm>

namespace engine {
namespace {
Time::State gState;
}

Time::State& Time::Mutable() { return gState; }
// Within a fixed step callers get the fixed delta, matching TimeSinceStart(), which switches to
// FixedTime.
float Time::DeltaTime() { return gState.InFixedStep ? gState.FixedDeltaTime : gState.DeltaTime; }
float Time::UnscaledDeltaTime() { return gState.UnscaledDeltaTime; }
float Time::FixedDeltaTime() { return gState.FixedDeltaTime; }
// The floor keeps the step above zero: 0, -1 or NaN all store 0.0001.
void Time::SetFixedDeltaTime(float seconds) { gState.FixedDeltaTime = std::max(0.0001f, seconds); }
double Time::TimeSinceStart() { return gState.InFixedStep ? gState.FixedTime : gState.Time; }
double Time::UnscaledTime() { return gState.UnscaledTime; }
float Time::TimeScale() { return gState.TimeScale; }
void Time::SetTimeScale(float scale) { gState.TimeScale = std::max(0.0f, scale); }
int64_t Time::FrameCount() { return gState.FrameCount; }
int Time::TargetFrameRate() { return gState.TargetFrameRate; }
void Time::SetTargetFrameRate(int fps) { gState.TargetFrameRate = fps; }
bool Time::InFixedStep() { return gState.InFixedStep; }

}  // namespace engine
