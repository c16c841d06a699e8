/*
 * Keeps all tweens in reusable slots and advances them once per late frame. Tick hands each live
 * slot to Advance, which waits out the delay, captures the start value, writes the eased value and
 * passes a tween that has arrived to Finish. Release ends a tween by marking it dead and raising
 * its generation, which makes its handles stale. Callbacks may create or kill tweens at any point,
 * so _busy counts the nested operations and dead slots are only cleared and reused when it is back
 * at 0.
 */
#include "Engine/Tween/TweenSystem.h"

#include "Engine/Core/Time.h"
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Starts at 1 because a default-made handle carries 0.
std::atomic<uint32_t> gNextSystemId{1};
// Float frame times summed over a second land a hair short of it; count that as arrived.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

TweenSystem::TweenSystem() : _id(gNextSystemId++) {
    // Room for a crowd's tweens at once (every racer turning at the line), so the lists do not
    // grow in play.
    _slots.reserve(256);
    _free.reserve(256);
    _pendingRelease.reserve(256);
    // The first burst of tweens in play (a pane shattering, a candy breaking) finds its slots
    // and drivers made. Free slots are handed out lowest first, as fresh ones would be.
    constexpr uint32_t kWarmTweens = 128;
    for (uint32_t i = 0; i < kWarmTweens; ++i) _slots.push_back(std::make_unique<detail::TweenCore>());
    // Create takes from the back, so the indices go in from 127 down to 0 and slot 0 is used
    // first.
    for (uint32_t i = kWarmTweens; i-- > 0;) _free.push_back(i);
    constexpr std::size_t kWarmDrivers = 64;
    detail::ValueDriver<float>::Reserve(kWarmDrivers);
    detail::ValueDriver<glm::vec2>::Reserve(kWarmDrivers);
    detail::ValueDriver<glm::vec3>::Reserve(kWarmDrivers);
    detail::ValueDriver<glm::vec4>::Reserve(kWarmDrivers);
    detail::ValueDriver<glm::quat>::Reserve(kWarmDrivers);
}

TweenSystem& TweenSystem::Get() { return Runtime::Current().GetSystem<TweenSystem>(); }

void TweenSystem::LateFrame() { Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

uint32_t TweenSystem::Create() {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.push_back(std::make_unique<detail::TweenCore>());
    }
    detail::TweenCore& core = *_slots[index];
    // The generation must outlive the reset: starting again at 1 would let an old handle match the
    // new tween.
    const uint32_t generation = core.Generation;
    core = detail::TweenCore{};
    core.Generation = generation;
    core.Alive = true;
    // Tick reads the slot count afresh on each step and may still reach a tween made by a
    // callback; the flag keeps it from being charged with time from before it existed.
    core.SkipTick = _ticking;
    return index;
}

detail::TweenCore* TweenSystem::Find(uint32_t index, uint32_t generation) {
    if (index >= _slots.size()) return nullptr;
    detail::TweenCore* core = _slots[index].get();
    return core->Alive && core->Generation == generation ? core : nullptr;
}

void TweenSystem::Rewind(detail::TweenCore& core) {
    core.Elapsed = 0.0;
    core.DelayElapsed = 0.0;
    core.CompletedLoops = 0;
    core.Complete = false;
    // A tween that has not started has no start value yet, so nothing is written for it.
    if (core.Started && core.Driver) core.Driver->Apply(EaseValue(core.EaseType, 0.0f));
}

namespace {
bool TargetLost(const detail::TweenCore& core) {
    return (core.HasTarget && !core.Target) || (core.HasGuard && !core.Guard);
}
}  // namespace

void TweenSystem::Tick(float scaledDelta, float unscaledDelta) {
    _ticking = true;
    // A count and not a flag, because a callback run from here may call Kill or Complete, which
    // raise and lower it again; only the outermost one may clear slots.
    ++_busy;
    // By index: callbacks may create tweens (which wait for the next frame) or kill any.
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        detail::TweenCore& core = *_slots[i];
        if (!core.Alive) continue;
        if (core.SkipTick) {
            core.SkipTick = false;
            continue;
        }
        Advance(i, core.Unscaled ? unscaledDelta : scaledDelta);
    }
    _ticking = false;
    if (--_busy == 0) FlushReleases();
}

void TweenSystem::Advance(uint32_t index, double dt) {
    // The pointer stays valid across the callbacks: the core has its own allocation, so a growing
    // slot list does not move it, and a released slot is not reused while _busy is raised.
    detail::TweenCore* core = _slots[index].get();
    // A destroyed target ends the tween quietly: nothing may touch the object any more.
    if (TargetLost(*core)) {
        Release(index);
        return;
    }
    if (!core->Playing || core->Complete) return;
    if (core->DelayElapsed < core->Delay) {
        core->DelayElapsed += dt;
        if (core->DelayElapsed < core->Delay - kTimeEpsilon) return;
        // Time beyond the delay goes to the play: with a delay of 0.5, 0.49 waited and a frame of
        // 0.02, the tween starts 0.01 in.
        dt = std::max(0.0, core->DelayElapsed - core->Delay);
        core->DelayElapsed = core->Delay;
    }
    if (!core->Started) {
        core->Started = true;
        // Captured before OnStart, so a value changed in that callback is not what the tween
        // starts from.
        if (core->Driver) core->Driver->Capture();
        if (core->OnStart) core->OnStart();
        if (!core->Alive) return;
    }
    core->Elapsed += dt;
    const double duration = core->Duration;
    const bool forever = core->Loops < 0;
    const double total = forever ? std::numeric_limits<double>::infinity() : duration * core->Loops;
    // A zero duration has to leave here, even when looping forever, because the steps below divide
    // by it.
    if (duration <= 0.0 || (!forever && core->Elapsed >= total - kTimeEpsilon)) {
        Finish(index);
        return;
    }
    const int loop = static_cast<int>(std::floor(core->Elapsed / duration));
    // A long frame can cross several loops, and each gets its callback: with a duration of 0.25,
    // going from 0.2 to 0.8 elapsed runs it three times. A callback that kills or pauses the tween
    // stops the step before the value is written.
    while (core->CompletedLoops < loop) {
        ++core->CompletedLoops;
        if (core->OnStepComplete) core->OnStepComplete();
        if (!core->Alive || !core->Playing) return;
    }
    double local = (core->Elapsed - loop * duration) / duration;
    // Odd loops run backwards: duration 0.5 and 0.8 elapsed is loop 1 at 0.6, which becomes 0.4.
    if (core->Loop == LoopType::Yoyo && (loop % 2) == 1) local = 1.0 - local;
    if (core->Driver) core->Driver->Apply(EaseValue(core->EaseType, static_cast<float>(local)));
    if (core->OnUpdate) core->OnUpdate();
}

void TweenSystem::Finish(uint32_t index) {
    detail::TweenCore* core = _slots[index].get();
    const int loops = core->Loops < 0 ? 1 : std::max(core->Loops, 1);
    core->Elapsed = static_cast<double>(core->Duration) * loops;
    // A yoyo with an even number of loops ends back where it began.
    const bool backAtStart = core->Loop == LoopType::Yoyo && loops % 2 == 0;
    if (core->Driver) {
        // Completing a tween during its delay comes here before any capture, and the driver needs
        // its start value to blend from.
        if (!core->Started) {
            core->Started = true;
            core->Driver->Capture();
        }
        core->Driver->Apply(backAtStart ? 0.0f : 1.0f);
    }
    core->CompletedLoops = loops;
    // Set before the callbacks, so that they see a completed tween and a Restart from one of them
    // is not overwritten.
    core->Complete = true;
    core->Playing = false;
    if (core->OnUpdate) core->OnUpdate();
    if (!core->Alive) return;
    if (core->OnStepComplete) core->OnStepComplete();
    if (!core->Alive) return;
    if (core->OnComplete) core->OnComplete();
    // A callback that restarted the tween has cleared Complete, which keeps it alive despite
    // auto-kill.
    if (core->Alive && core->AutoKill && core->Complete) Release(index);
}

void TweenSystem::Complete(uint32_t index) {
    // An already completed tween is left alone, so its OnComplete does not run twice.
    if (index >= _slots.size() || !_slots[index]->Alive || _slots[index]->Complete) return;
    ++_busy;
    if (TargetLost(*_slots[index])) {
        Release(index);
    } else {
        Finish(index);
    }
    if (--_busy == 0) FlushReleases();
}

void TweenSystem::Kill(uint32_t index, bool complete) {
    if (index >= _slots.size() || !_slots[index]->Alive) return;
    ++_busy;
    // Completing writes the end value, which a destroyed target can no longer take.
    if (complete && !_slots[index]->Complete && !TargetLost(*_slots[index])) {
        _slots[index]->AutoKill = true;
        Finish(index);
    }
    // Does nothing if Finish has already released the slot, but still ends a tween that a callback
    // restarted.
    Release(index);
    if (--_busy == 0) FlushReleases();
}

void TweenSystem::Release(uint32_t index) {
    detail::TweenCore& core = *_slots[index];
    if (!core.Alive) return;
    // Dead and a generation on before OnKill runs: inside the callback the tween's own handles are
    // inactive, so killing it again has no effect.
    core.Alive = false;
    ++core.Generation;
    if (core.OnKill) {
        auto onKill = std::move(core.OnKill);
        onKill();
    }
    // The slot's callbacks may be running right now; free them once the tick is over.
    _pendingRelease.push_back(index);
    if (_busy == 0) FlushReleases();
}

void TweenSystem::FlushReleases() {
    for (uint32_t index : _pendingRelease) {
        detail::TweenCore& core = *_slots[index];
        if (core.Alive) continue;
        const uint32_t generation = core.Generation;
        // Destroys the driver and the callbacks with all they captured. Only after this does the
        // index return to the free list.
        core = detail::TweenCore{};
        core.Generation = generation;
        _free.push_back(index);
    }
    _pendingRelease.clear();
}

// Matches the guard as well as the target. A tween that ends through another one's callback during
// the loop is not counted.
int TweenSystem::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    ++_busy;
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        const detail::TweenCore& core = *_slots[i];
        if (!core.Alive) continue;
        if ((core.HasTarget && core.Target.Get() == target) || (core.HasGuard && core.Guard.Get() == target)) {
            Kill(i, complete);
            ++count;
        }
    }
    if (--_busy == 0) FlushReleases();
    return count;
}

int TweenSystem::KillAll(bool complete) {
    int count = 0;
    ++_busy;
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i]->Alive) continue;
        Kill(i, complete);
        ++count;
    }
    if (--_busy == 0) FlushReleases();
    return count;
}

// Paused and completed tweens do not count, though KillTarget would still end them; one waiting
// out its delay does.
bool TweenSystem::IsTweening(const Object* target) const {
    for (const auto& core : _slots) {
        if (!core->Alive || !core->Playing) continue;
        if ((core->HasTarget && core->Target.Get() == target) || (core->HasGuard && core->Guard.Get() == target)) {
            return true;
        }
    }
    return false;
}

// Counts every slot in use, including paused tweens and completed ones kept without auto-kill.
int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const auto& core : _slots) count += core->Alive ? 1 : 0;
    return count;
}

}  // namespace engine
