/*
 * Keeps one count of holds for the whole program, while each object's own flag makes a repeated
 * Take or Release count once; time restarts when the last hold ends.
 */
#include "Korvo3rd/Ads/TimeScaleHold.h"

#include "Engine/Core/Time.h"

namespace {
int g_holds = 0;
std::function<bool()>& GameHeld() {
    static std::function<bool()> query;
    return query;
}
}  // namespace

void TimeScaleHold::Take() {
    if (_held) return;
    _held = true;
    ++g_holds;
    engine::Time::SetTimeScale(0.0f);
}

void TimeScaleHold::Release() {
    if (!_held) return;
    _held = false;
    --g_holds;
    if (g_holds > 0) return;
    // With no query registered the game counts as not held, so time resumes.
    if (GameHeld() && GameHeld()()) return;
    engine::Time::SetTimeScale(1.0f);
}

void TimeScaleHold::SetGameHeldQuery(std::function<bool()> query) {
    GameHeld() = std::move(query);
}
int TimeScaleHold::ActiveHolds() {
    return g_holds;
}
void TimeScaleHold::ResumeIfFree() {
    if (g_holds > 0) return;
    if (GameHeld() && GameHeld()()) return;
    engine::Time::SetTimeScale(1.0f);
}
