// Runs routines and delayed calls for the main loop. Owned by the Runtime; components
// reach it through StartCoroutine/StopCoroutine/Invoke.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <vector>

#include "Engine/Core/Function.h"
#include "Engine/Core/Routine.h"

namespace engine {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts a routine: it runs at once up to its first wait. The owner may be null.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return _running; }

    /// Calls fn once after the given seconds (scaled or real). Returns a handle to stop it.
    RoutineHandle DelayedCall(float seconds, Function<void()> fn, bool unscaled = false,
                              Component* owner = nullptr);

    /// Frame phases, called by the runtime.
    void RunFramePhase();
    void RunEndOfFramePhase();

    // Waits register the routine being resumed right now.
    void WaitScaled(std::coroutine_handle<> h, double wakeTime);
    void WaitUnscaled(std::coroutine_handle<> h, double wakeTime);
    void WaitNextFrame(std::coroutine_handle<> h);
    void WaitEndOfFrame(std::coroutine_handle<> h);
    void WaitCondition(std::coroutine_handle<> h, WaitUntil::ConditionFn condition);

private:
    struct Slot {
        std::coroutine_handle<Routine::promise_type> Top;
        Component* Owner = nullptr;
        uint32_t Generation = 1;
        bool Alive = false;
        uint32_t PrevOfOwner = UINT32_MAX;  // the owner's routines, in the order started
        uint32_t NextOfOwner = UINT32_MAX;
    };
    struct Waiter {
        std::coroutine_handle<> Handle;
        uint32_t Index;
        uint32_t Generation;
    };
    struct TimedWaiter {
        double WakeTime;
        uint64_t Order;  // keeps routines due at the same time in the order they waited
        int64_t Frame;   // frame in which the wait started
        Waiter W;
        bool operator>(const TimedWaiter& other) const {
            return WakeTime != other.WakeTime ? WakeTime > other.WakeTime : Order > other.Order;
        }
    };
    struct FrameWaiter {
        Waiter W;
        int64_t Frame;
    };
    struct ConditionWaiter {
        Waiter W;
        int64_t Frame;
        WaitUntil::ConditionFn Condition;
    };
    // Timers in wake order. New waits are appended to Incoming and sorted in once a frame:
    // with thousands of routines this is far cheaper than a heap's pop per resume.
    struct TimedQueue {
        std::vector<TimedWaiter> Sorted;
        size_t Head = 0;  // entries before Head have been consumed
        std::vector<TimedWaiter> Incoming;
        void Push(const TimedWaiter& w) { Incoming.push_back(w); }
    };

    Waiter CurrentWaiter(std::coroutine_handle<> h) const;
    bool IsCurrent(const Waiter& w) const;
    void Resume(const Waiter& w);
    void Finish(uint32_t index);
    void LinkToOwner(uint32_t index, Component* owner);
    void UnlinkFromOwner(uint32_t index);
    void RunDueTimers(TimedQueue& queue, double now);
    void FlushOrphans();

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    uint32_t _current = UINT32_MAX;
    std::vector<uint32_t> _executing;  // routines on the call stack right now
    size_t _running = 0;
    uint64_t _order = 0;
    TimedQueue _scaled;
    TimedQueue _unscaled;
    std::vector<FrameWaiter> _nextFrame;
    std::vector<FrameWaiter> _nextFrameSwap;
    std::vector<TimedWaiter> _timerSwap;
    std::vector<TimedWaiter> _mergeBuffer;
    std::vector<std::coroutine_handle<Routine::promise_type>> _orphans;
    std::vector<Waiter> _endOfFrame;
    std::vector<Waiter> _endOfFrameSwap;
    std::vector<ConditionWaiter> _conditions;
    std::vector<ConditionWaiter> _conditionsSwap;
};

}  // namespace engine
