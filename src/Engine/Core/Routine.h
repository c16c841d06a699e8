// Step-wise routines as C++20 coroutines. A routine runs until it awaits one of the waits
// below and is resumed by the main loop; it stops when its component's object is
// deactivated or destroyed. Routines may await other routines.
//
//   engine::Routine IE_Blink() {
//       while (true) { co_await engine::WaitForSeconds(0.5f); Toggle(); }
//   }
//   StartCoroutine(IE_Blink());
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "Engine/Core/Function.h"

namespace engine {

class Component;

/// Identifies a started routine; stale handles are ignored.
struct RoutineHandle {
    uint32_t Index = UINT32_MAX;
    uint32_t Generation = 0;
    bool IsValid() const { return Index != UINT32_MAX; }
};

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> Continuation;  // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().Continuation) return h.promise().Continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from recycled blocks: characters start routines on every light change
        // and contact, and steady play should not reach the heap for them.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }
    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        _handle.promise().Continuation = awaiting;
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    std::coroutine_handle<promise_type> _handle;
};

// ---- Waits ----

/// Resumes once the given scaled seconds have passed (stops while the time scale is 0).
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : Seconds(seconds) {}
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

/// Resumes once the given unscaled (real) seconds have passed.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : Seconds(seconds) {}
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame (checked once a frame, after Update) where the condition holds.
/// Build it as a named local and `co_await` the name: GCC 12 destroys a lambda temporary
/// written inside the co_await expression twice.
struct WaitUntil {
    /// Kept in place, so a condition capturing a few handles does not reach the heap.
    using ConditionFn = Function<bool()>;
    explicit WaitUntil(ConditionFn condition) : Condition(std::move(condition)) {}
    ConditionFn Condition;
    bool await_ready() const { return Condition(); }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const noexcept {}
};

/// Resumes in the first frame where the condition no longer holds.
template <typename F>
WaitUntil WaitWhile(F condition) {
    return WaitUntil([c = std::move(condition)]() mutable { return !c(); });
}

}  // namespace engine
