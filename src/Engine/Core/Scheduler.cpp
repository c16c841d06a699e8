/*
 * Runs coroutines in numbered slots. Start runs a routine up to its first wait; each wait parks a
 * waiter in a queue, and the two phase methods, called once a frame by Runtime, resume those that
 * are due. A waiter carries its slot's index and generation, and ending a routine raises the
 * generation, so stale queue entries are ignored instead of being searched for. Routines can start
 * or stop one another while running, so the executing ones are kept on a stack and their frames
 * are not destroyed under them.
 */
#include "Engine/Core/Scheduler.h"

#include <algorithm>

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

namespace engine {
namespace {

// A wait resumes in a later frame than the one it started in, even when it is already due,
// so a routine that waits in a loop can never spin within one frame.
constexpr double kTimeEpsilon = 1e-6;

// The function is taken by value so that it lives in the coroutine frame across the wait; a
// reference could dangle by the time it is called.
Routine DelayRoutine(float seconds, bool unscaled, Function<void()> fn) {
    if (unscaled) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    fn();
}

}  // namespace

// Routine frames come from the engine's kept blocks: a crowd's jump or wait routines start
// and end every few frames, and each frame would otherwise be a heap allocation.
void* Routine::promise_type::operator new(std::size_t size) {
    return detail::TakeBlock(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    detail::GiveBlock(frame, size);
}

// Logs and swallows the error, so it never reaches the frame loop. The coroutine then goes to its
// final suspend point like one that returned.
void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to recover the exception's type for the handlers below.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine failed with error\n{}", e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown error");
    }
}

Scheduler::Scheduler() {
    // Room for a crowd's waits, so that waiting in play does not grow the queues.
    _slots.reserve(256);
    for (TimedQueue* queue : {&_scaled, &_unscaled}) {
        queue->Sorted.reserve(512);
        queue->Incoming.reserve(256);
    }
    _timerSwap.reserve(256);
    _mergeBuffer.reserve(512);
    _nextFrame.reserve(256);
    _nextFrameSwap.reserve(256);
    _conditions.reserve(128);
    _conditionsSwap.reserve(128);
    _endOfFrame.reserve(64);
    _endOfFrameSwap.reserve(64);
    _executing.reserve(32);
}

Scheduler::~Scheduler() {
    for (auto& slot : _slots) {
        // Start released these frames from their Routine objects, so the slots have to destroy
        // them.
        if (slot.Alive && slot.Top) slot.Top.destroy();
        slot.Alive = false;
    }
}

// The routine runs at once up to its first wait, so the returned handle may belong to one that has
// already ended.
RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.IsValid()) return {};
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.push_back({});
        // Room for every slot to be freed, so that ending a routine never allocates.
        if (_freeSlots.capacity() < _slots.capacity()) _freeSlots.reserve(_slots.capacity());
    }
    Slot& slot = _slots[index];
    slot.Top = routine.Release();
    slot.Owner = owner;
    slot.Alive = true;
    ++_running;
    // Taken before the routine runs, since ending it raises the slot's generation.
    RoutineHandle handle{index, slot.Generation};
    if (owner) LinkToOwner(index, owner);

    // Waits use _current to learn which routine is asking. It is saved because a running routine
    // may start another, and must be current again afterwards.
    const uint32_t previous = _current;
    _current = index;
    _executing.push_back(index);
    slot.Top.resume();
    _executing.pop_back();
    _current = previous;
    // Looked up again: the routine may have started others and grown _slots, leaving the earlier
    // reference dangling. The generation check covers a routine stopped during its own run.
    Slot& after = _slots[index];
    if (after.Generation == handle.Generation && after.Alive && after.Top.done()) Finish(index);
    FlushOrphans();
    return handle;
}

void Scheduler::Finish(uint32_t index) {
    Slot& slot = _slots[index];
    if (!slot.Alive) return;
    slot.Alive = false;
    auto top = std::exchange(slot.Top, {});
    UnlinkFromOwner(index);
    // Makes every handle and waiter of this routine stale. If slot 3 ends at generation 0 it moves
    // to 1, so a handle {3, 0} no longer matches even after the slot is reused.
    ++slot.Generation;
    --_running;
    _freeSlots.push_back(index);
    // Destroyed last, because destructors of the routine's locals may call back into the scheduler
    // and must find its records consistent.
    if (top) top.destroy();
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    // Searches the whole stack, not just its top: a routine may be stopped by another that it
    // started and that is still running.
    if (std::find(_executing.begin(), _executing.end(), handle.Index) != _executing.end()) {
        // A routine stopping itself: its frame is still executing, so only cut it off from
        // further resumes; the frame is destroyed when it next suspends.
        Slot& slot = _slots[handle.Index];
        slot.Alive = false;
        auto top = std::exchange(slot.Top, {});
        UnlinkFromOwner(handle.Index);
        ++slot.Generation;
        --_running;
        _orphans.push_back(top);
        return;
    }
    Finish(handle.Index);
}

void Scheduler::StopAll(Component* owner) {
    if (!owner) return;
    // The ones running now, oldest first; a routine started while these stop is left running.
    size_t count = 0;
    for (uint32_t i = owner->_firstRoutine; i != UINT32_MAX; i = _slots[i].NextOfOwner) ++count;
    // Stop unlinks the head, so the next routine takes its place. The count leaves out newcomers,
    // and the empty check covers routines that ended by other means meanwhile.
    for (; count > 0 && owner->_firstRoutine != UINT32_MAX; --count) {
        const uint32_t index = owner->_firstRoutine;
        Stop({index, _slots[index].Generation});
    }
}

// Each owner's routines form a doubly linked list through slot indices, with UINT32_MAX for no
// neighbour. Adding at the tail keeps it oldest first, as StopAll expects.
void Scheduler::LinkToOwner(uint32_t index, Component* owner) {
    Slot& slot = _slots[index];
    slot.Owner = owner;
    slot.PrevOfOwner = owner->_lastRoutine;
    slot.NextOfOwner = UINT32_MAX;
    if (owner->_lastRoutine != UINT32_MAX) {
        _slots[owner->_lastRoutine].NextOfOwner = index;
    } else {
        owner->_firstRoutine = index;
    }
    owner->_lastRoutine = index;
}

void Scheduler::UnlinkFromOwner(uint32_t index) {
    Slot& slot = _slots[index];
    if (Component* owner = slot.Owner) {
        // A missing neighbour means the slot is at that end of the list, so the owner's own index
        // has to move instead.
        if (slot.PrevOfOwner != UINT32_MAX) {
            _slots[slot.PrevOfOwner].NextOfOwner = slot.NextOfOwner;
        } else {
            owner->_firstRoutine = slot.NextOfOwner;
        }
        if (slot.NextOfOwner != UINT32_MAX) {
            _slots[slot.NextOfOwner].PrevOfOwner = slot.PrevOfOwner;
        } else {
            owner->_lastRoutine = slot.PrevOfOwner;
        }
    }
    slot.Owner = nullptr;
    slot.PrevOfOwner = slot.NextOfOwner = UINT32_MAX;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return handle.IsValid() && handle.Index < _slots.size() && _slots[handle.Index].Alive &&
           _slots[handle.Index].Generation == handle.Generation;
}

RoutineHandle Scheduler::DelayedCall(float seconds, Function<void()> fn, bool unscaled, Component* owner) {
    return Start(DelayRoutine(seconds, unscaled, std::move(fn)), owner);
}

Scheduler::Waiter Scheduler::CurrentWaiter(std::coroutine_handle<> h) const {
    if (_current == UINT32_MAX) {
        Log::Error("A routine wait was used outside a started routine; it will never resume");
        // This index fails the bounds check in IsCurrent, so the queued entry is passed over.
        return {h, UINT32_MAX, 0};
    }
    return {h, _current, _slots[_current].Generation};
}

bool Scheduler::IsCurrent(const Waiter& w) const {
    return w.Index < _slots.size() && _slots[w.Index].Alive && _slots[w.Index].Generation == w.Generation;
}

void Scheduler::Resume(const Waiter& w) {
    // Queues aren't purged when a routine stops. This check keeps its leftover waiters from
    // touching a destroyed frame.
    if (!IsCurrent(w)) return;
    const uint32_t previous = _current;
    _current = w.Index;
    _executing.push_back(w.Index);
    w.Handle.resume();
    _executing.pop_back();
    _current = previous;
    // Checked again because the routine may have been stopped while it ran. The waiter's handle is
    // what resumes, but the slot's Top decides whether the routine is over.
    if (IsCurrent(w) && _slots[w.Index].Top.done()) Finish(w.Index);
    FlushOrphans();
}

void Scheduler::FlushOrphans() {
    // Waits until nothing is executing, since an orphaned frame may still be on the call stack
    // beneath another routine.
    if (_orphans.empty() || !_executing.empty()) return;
    auto orphans = std::move(_orphans);
    _orphans.clear();
    for (auto h : orphans) {
        if (h) h.destroy();
    }
}

void Scheduler::WaitScaled(std::coroutine_handle<> h, double wakeTime) {
    _scaled.Push({wakeTime, _order++, Time::FrameCount(), CurrentWaiter(h)});
}

void Scheduler::WaitUnscaled(std::coroutine_handle<> h, double wakeTime) {
    _unscaled.Push({wakeTime, _order++, Time::FrameCount(), CurrentWaiter(h)});
}

void Scheduler::WaitNextFrame(std::coroutine_handle<> h) {
    _nextFrame.push_back({CurrentWaiter(h), Time::FrameCount()});
}

void Scheduler::WaitEndOfFrame(std::coroutine_handle<> h) {
    _endOfFrame.push_back(CurrentWaiter(h));
}

void Scheduler::WaitCondition(std::coroutine_handle<> h, WaitUntil::ConditionFn condition) {
    _conditions.push_back({CurrentWaiter(h), Time::FrameCount(), std::move(condition)});
}

// Resumes waits whose time has come. Sorted holds waits in order, with Head marking the first
// unused one; Incoming holds new ones until the next run merges them in.
void Scheduler::RunDueTimers(TimedQueue& queue, double now) {
    const int64_t frame = Time::FrameCount();
    auto earlier = [](const TimedWaiter& a, const TimedWaiter& b) { return b > a; };
    auto& sorted = queue.Sorted;
    // Used entries are erased only once they make up half the vector, which spares shifting it
    // every frame: of 10 entries, 4 used ones stay and 5 are removed.
    if (queue.Head > 0 && queue.Head * 2 >= sorted.size()) {
        sorted.erase(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(queue.Head));
        queue.Head = 0;
    }
    if (!queue.Incoming.empty()) {
        std::sort(queue.Incoming.begin(), queue.Incoming.end(), earlier);
        const size_t middle = sorted.size();
        sorted.insert(sorted.end(), queue.Incoming.begin(), queue.Incoming.end());
        queue.Incoming.clear();
        // Usually the new waits wake after every older one and the merge is a no-op.
        if (middle > queue.Head && earlier(sorted[middle], sorted[middle - 1])) {
            // A stable merge through a kept buffer: std::inplace_merge takes a fresh one each time.
            std::vector<TimedWaiter>& older = _mergeBuffer;
            older.assign(sorted.begin() + static_cast<std::ptrdiff_t>(queue.Head),
                         sorted.begin() + static_cast<std::ptrdiff_t>(middle));
            // Only the older part needs copying, as the write position can't overtake the unread
            // new entries. Older wakes 5 and 9 with a new 7 are written as 5, 7, 9. New entries
            // left at the end are already in place.
            size_t out = queue.Head, left = 0, right = middle;
            while (left < older.size() && right < sorted.size()) {
                // A new wait goes first only when strictly earlier, so ties keep the older one
                // ahead.
                sorted[out++] = earlier(sorted[right], older[left]) ? sorted[right++] : older[left++];
            }
            while (left < older.size()) sorted[out++] = older[left++];
        }
    }
    // Waits started while resuming go to Incoming, so they wait for a later frame; so do
    // waits started earlier in this frame.
    std::vector<TimedWaiter>& later = _timerSwap;
    later.clear();
    while (queue.Head < sorted.size() && sorted[queue.Head].WakeTime <= now + kTimeEpsilon) {
        // Copied, and Head advanced, before resuming, so the queue is already consistent when the
        // routine runs.
        const TimedWaiter next = sorted[queue.Head++];
        if (next.Frame >= frame) {
            later.push_back(next);
            continue;
        }
        Resume(next.W);
    }
    for (auto& w : later) queue.Push(w);
}

void Scheduler::RunFramePhase() {
    const int64_t frame = Time::FrameCount();

    _nextFrameSwap.clear();
    // Swapped so that waits made by resumed routines go to the other vector and aren't visited in
    // this pass.
    std::swap(_nextFrame, _nextFrameSwap);
    for (const auto& entry : _nextFrameSwap) {
        // A wait made earlier in this frame, for example from an Update, is kept for the next one.
        if (entry.Frame < frame) {
            Resume(entry.W);
        } else {
            _nextFrame.push_back(entry);
        }
    }

    RunDueTimers(_scaled, Time::Mutable().Time);
    RunDueTimers(_unscaled, Time::Mutable().UnscaledTime);

    _conditionsSwap.clear();
    std::swap(_conditions, _conditionsSwap);
    for (auto& entry : _conditionsSwap) {
        // Checked before the condition is called, as the condition may refer to things that went
        // away with the stopped routine.
        if (!IsCurrent(entry.W)) continue;
        // The frame test comes first, so a condition isn't evaluated in the frame its wait began.
        if (entry.Frame < frame && entry.Condition()) {
            Resume(entry.W);
        } else {
            _conditions.push_back(std::move(entry));
        }
    }
}

void Scheduler::RunEndOfFramePhase() {
    _endOfFrameSwap.clear();
    // There is no frame test here: a wait made earlier in the frame resumes at this frame's end,
    // while one made during this loop lands in the swapped vector and waits for the next.
    std::swap(_endOfFrame, _endOfFrameSwap);
    for (const auto& w : _endOfFrameSwap) Resume(w);
}

// ---- Waits ----

void WaitForSeconds::await_suspend(std::coroutine_handle<> handle) const {
    // The wake time is fixed on the scaled clock at suspension, so later changes of time scale
    // stretch or shorten the real wait.
    Runtime::Current().GetScheduler().WaitScaled(handle, Time::Mutable().Time + Seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> handle) const {
    Runtime::Current().GetScheduler().WaitUnscaled(handle, Time::Mutable().UnscaledTime + Seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<> handle) const {
    Runtime::Current().GetScheduler().WaitNextFrame(handle);
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<> handle) const {
    Runtime::Current().GetScheduler().WaitEndOfFrame(handle);
}

void WaitUntil::await_suspend(std::coroutine_handle<> handle) {
    // The queue takes over the condition, as it has to be tested again each frame until it holds.
    Runtime::Current().GetScheduler().WaitCondition(handle, std::move(Condition));
}

}  // namespace engine
