/*
 * Gives wall-clock time from the system clock, or from a stored tick count once SetSimulated() has
 * run. An atomic flag picks the source for each read.
 */
#include "Engine/Core/WallClock.h"

#include <atomic>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

// Ticks of the simulated time; read from any thread (save store, service callbacks).
std::atomic<bool> g_simulated{false};
std::atomic<WallClock::Clock::rep> g_ticks{0};

}  // namespace

WallClock::TimePoint WallClock::Now() {
    if (g_simulated.load(std::memory_order_acquire)) return TimePoint(Clock::duration(g_ticks.load()));
    return Clock::now();
}

int64_t WallClock::UnixSeconds() {
    // The cast truncates toward zero, so 1.9 s gives 1.
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void WallClock::SetSimulated(TimePoint at) {
    // Ticks are stored before the flag's release, so a reader that sees the flag set also sees
    // these ticks or later ones.
    g_ticks.store(at.time_since_epoch().count());
    g_simulated.store(true, std::memory_order_release);
}

void WallClock::Advance(Clock::duration by) {
    if (!g_simulated.load(std::memory_order_acquire)) {
        Log::Error("WallClock: Advance is only for a simulated clock; the system clock was left alone");
        return;
    }
    g_ticks.fetch_add(by.count());
}

void WallClock::ResetToSystem() {
    g_simulated.store(false, std::memory_order_release);
}

bool WallClock::IsSimulated() {
    return g_simulated.load(std::memory_order_acquire);
}

}  // namespace engine
