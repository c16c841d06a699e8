// The state of one tween inside the tween system, and the typed drivers that read and
// write the tweened value. Only Tween and TweenSystem use these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "Engine/Core/Function.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Ease.h"

namespace engine {

enum class LoopType : int32_t;

/// A tween's callback; lambdas with a few handles in their capture are kept without the heap.
using TweenCallback = Function<void()>;

namespace detail {

struct TweenDriver {
    virtual ~TweenDriver() = default;
    /// Reads the start value, unless one was given.
    virtual void Capture() = 0;
    /// Writes the value at eased progress t (may leave 0..1 for overshooting eases).
    virtual void Apply(float t) = 0;
};

template <typename T>
T TweenLerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
inline glm::quat TweenLerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

template <typename T>
struct ValueDriver final : TweenDriver {
    Function<T()> Get;
    // Room for a wrapped value callback (Tween::Float) besides a few captured pointers.
    Function<void(const T&), 64> Set;
    T From{};
    T To{};
    bool HasFrom = false;

    void Capture() override {
        if (!HasFrom) From = Get();
        HasFrom = true;
    }
    void Apply(float t) override { Set(TweenLerp(From, To, t)); }

    // A driver is made for every tween started in play; the memory of finished ones is kept
    // (main thread only) for the next, so starting a tween does not allocate once warm.
    static void* operator new(std::size_t size) {
        if (FreeBlock* block = s_free) {
            s_free = block->Next;
            --s_freeCount;
            return block;
        }
        return ::operator new(size);
    }
    static void operator delete(void* memory) {
        auto* block = static_cast<FreeBlock*>(memory);
        block->Next = s_free;
        s_free = block;
        ++s_freeCount;
    }
    /// Makes free blocks now, up to `count`, so that a crowd's tweens started together in play
    /// find them kept.
    static void Keep(std::size_t count) {
        while (s_freeCount < count) {
            auto* block = static_cast<FreeBlock*>(::operator new(sizeof(ValueDriver)));
            block->Next = s_free;
            s_free = block;
            ++s_freeCount;
        }
    }

private:
    struct FreeBlock {
        FreeBlock* Next;
    };
    static inline FreeBlock* s_free = nullptr;
    static inline std::size_t s_freeCount = 0;
};

struct TweenCore {
    uint32_t Generation = 1;
    bool Alive = false;
    std::unique_ptr<TweenDriver> Driver;  // null for a delayed call
    Ref<Object> Target;                   // what kill-by-target matches; its loss stops the tween
    Ref<Object> Guard;                    // a second object the tween writes to
    bool HasTarget = false;
    bool HasGuard = false;

    float Duration = 0.0f;
    float Delay = 0.0f;
    Ease EaseType = Ease::OutQuad;
    int Loops = 1;  // -1: forever
    LoopType Loop{};
    bool Unscaled = false;
    bool AutoKill = true;
    bool Playing = true;
    bool Complete = false;
    bool Started = false;
    bool SkipTick = false;  // made during this frame's tick: first advanced next frame
    double DelayElapsed = 0.0;
    double Elapsed = 0.0;
    int CompletedLoops = 0;

    TweenCallback OnStart;
    TweenCallback OnUpdate;
    TweenCallback OnStepComplete;
    TweenCallback OnComplete;
    TweenCallback OnKill;
};

}  // namespace detail
}  // namespace engine
