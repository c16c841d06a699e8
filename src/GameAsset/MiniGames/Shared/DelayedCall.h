// Delayed calls for what the mini-games schedule in play (a jump's cooldown, a character's
// removal, a button's cooldown). The function is kept in the routine's own frame, which the
// scheduler recycles, so a capture holding a handle or two does not reach the heap the way a
// std::function around it does. Timing is exactly the scheduler's delayed call: the wait
// starts now and the function runs in the first frame phase after the seconds have passed.
#pragma once

#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scheduler.h"

namespace MiniGame {

namespace detail {
template <typename F>
engine::Routine CallAfter(float seconds, F fn) {
    co_await engine::WaitForSeconds(seconds);
    fn();
}
}  // namespace detail

/// Calls fn after the seconds of scaled time; owned by no component, so it runs even if the
/// caller's object is switched off meanwhile (check a handle inside fn).
template <typename F>
engine::RoutineHandle DelayedCall(float seconds, F fn) {
    return engine::Runtime::Current().GetScheduler().Start(detail::CallAfter(seconds, std::move(fn)),
                                                           nullptr);
}

/// Calls fn after the seconds of scaled time, as the component's Invoke: stopped with the
/// component's routines.
template <typename F>
engine::RoutineHandle Invoke(engine::Component& owner, float seconds, F fn) {
    return owner.StartCoroutine(detail::CallAfter(seconds, std::move(fn)));
}

}  // namespace MiniGame
