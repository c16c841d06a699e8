// The calendar time of the device, read in one place. Advert capping, days played and the
// time stamps in saved and logged data all ask here instead of the system clock, so a test
// can set the date and move it forward (a day, a month) without waiting for it.
//
//   engine::WallClock::Now()                        the system clock, unless simulated
//   engine::SimulatedWallClock clock(start);        from here on Now() is `start`...
//   clock.Advance(std::chrono::hours(24));          ...and moves only when told
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

class WallClock {
public:
    using Clock = std::chrono::system_clock;
    using TimePoint = Clock::time_point;

    /// The current time: the system clock's, or the simulated one while a test holds it.
    static TimePoint Now();
    /// Now() as seconds since the Unix epoch.
    static int64_t UnixSeconds();
    /// Now() as a time_t, for calendar formatting.
    static std::time_t NowTimeT() { return Clock::to_time_t(Now()); }

    /// Freezes Now() at `at` (it moves only by Advance) until ResetToSystem().
    static void SetSimulated(TimePoint at);
    /// Moves the simulated time; does nothing (and logs) while the system clock is in use.
    static void Advance(Clock::duration by);
    /// Back to the system clock.
    static void ResetToSystem();
    static bool IsSimulated();
};

/// Holds the wall clock at a simulated time for its lifetime (a test's scope).
class SimulatedWallClock {
public:
    explicit SimulatedWallClock(WallClock::TimePoint start) { WallClock::SetSimulated(start); }
    /// Starts at a Unix time in seconds.
    explicit SimulatedWallClock(int64_t unixSeconds)
        : SimulatedWallClock(WallClock::TimePoint(std::chrono::seconds(unixSeconds))) {}
    ~SimulatedWallClock() { WallClock::ResetToSystem(); }
    SimulatedWallClock(const SimulatedWallClock&) = delete;
    SimulatedWallClock& operator=(const SimulatedWallClock&) = delete;

    void Advance(WallClock::Clock::duration by) { WallClock::Advance(by); }
    WallClock::TimePoint Now() const { return WallClock::Now(); }
};

}  // namespace engine
