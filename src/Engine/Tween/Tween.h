// Tweens: a value moved from where it is to an end value over time, with an ease, a
// delay, loops and callbacks. Made by the factories below, configured fluently, and kept
// as a small handle that turns inert when its tween ends:
//
//   Tween::Fade(group, 1.0f, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete([] { ... });
//
// A tween plays at once, reads its start value when it starts (after its delay) and, by
// default, is killed when it completes. Tweens of an object stop safely if it is destroyed.
#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Tween/Detail/TweenCore.h"
#include "Engine/Tween/Ease.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;
class TweenSystem;

/// How loops after the first play: again from the start, or back and forth.
enum class LoopType : int32_t { Restart = 0, Yoyo = 1 };
const char* ToString(LoopType type);

/// Fast: the shortest turn to the end rotation. FastBeyond360: the angles themselves are
/// tweened, so 360 on an axis spins a full turn.
enum class RotateMode : int32_t { Fast = 0, FastBeyond360 = 1 };
const char* ToString(RotateMode mode);

class Tween {
public:
    Tween() = default;

    // ---- Configuration (each returns the handle, for chaining) ----
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// count -1 loops forever; the delay is waited once, before the first loop.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// True: advances on unscaled (real) time, so it runs while the game is paused.
    Tween& SetUpdate(bool unscaled);
    /// False keeps a completed tween so it can be restarted or re-targeted.
    Tween& SetAutoKill(bool autoKill);
    /// The object kill-by-target matches; a tween of a destroyed target stops.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(TweenCallback fn);
    Tween& OnUpdate(TweenCallback fn);
    /// After each loop.
    Tween& OnStepComplete(TweenCallback fn);
    Tween& OnComplete(TweenCallback fn);
    /// When the tween is killed or completes and is removed.
    Tween& OnKill(TweenCallback fn);

    /// Re-targets: runs from `from` to `to` from the beginning (duration unchanged), and plays.
    template <typename T>
    Tween& ChangeValues(const T& from, const T& to);
    /// A new end value; the tween goes on from where it is towards it.
    template <typename T>
    Tween& ChangeEndValue(const T& to);

    // ---- Control ----
    void Play();
    void Pause();
    void TogglePause();
    /// From the beginning again, delay included.
    void Restart();
    /// Jumps to the end (running OnComplete) and, with auto-kill, ends.
    void Complete();
    /// Ends the tween where it is, or first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);

    /// Not yet killed (a completed tween with auto-kill off is still active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;
    /// Seconds played since the start (after the delay), over all loops.
    float Elapsed() const;
    int CompletedLoops() const;

    // ---- Factories ----
    template <typename T>
    static Tween To(Function<T()> getter, Function<void(const T&), 64> setter, T end,
                    float duration);
    /// A number from `from` to `to`, handed to the callback every frame.
    static Tween Float(float from, float to, float duration, Function<void(float)> onValue);
    /// Calls fn once after the seconds (scaled unless unscaled).
    static Tween DelayedCall(float seconds, TweenCallback fn, bool unscaled = false);

    static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
    static Tween Fade(Graphic* graphic, float endAlpha, float duration);
    static Tween Color(Graphic* graphic, const glm::vec4& endColor, float duration);
    static Tween FillAmount(Image* image, float endAmount, float duration);
    static Tween Move(Transform* transform, const glm::vec3& endPosition, float duration);
    static Tween LocalMove(Transform* transform, const glm::vec3& endPosition, float duration);
    static Tween Scale(Transform* transform, const glm::vec3& endScale, float duration);
    static Tween Scale(Transform* transform, float endScale, float duration);
    static Tween Rotate(Transform* transform, const glm::vec3& endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* transform, const glm::vec3& endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotateQuaternion(Transform* transform, const glm::quat& endRotation, float duration);
    /// The anchored position; targets the object's Transform, so killing by it stops these too.
    static Tween AnchorPos(RectTransform* rect, const glm::vec2& endPosition, float duration);
    static Tween AnchorPos3D(RectTransform* rect, const glm::vec3& endPosition, float duration);

    // ---- By target ----
    /// Kills every tween whose target (or written object) is the given one; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();

private:
    static Tween Make(std::unique_ptr<detail::TweenDriver> driver, float duration, const Object* target,
                      const Object* guard);
    detail::TweenCore* Core() const;
    template <typename T>
    detail::ValueDriver<T>* Driver(const char* operation) const;

    uint32_t _system = 0;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// ---- Templates ----

template <typename T>
Tween Tween::To(Function<T()> getter, Function<void(const T&), 64> setter, T end,
                float duration) {
    auto driver = std::make_unique<detail::ValueDriver<T>>();
    driver->Get = std::move(getter);
    driver->Set = std::move(setter);
    driver->To = end;
    return Make(std::move(driver), duration, nullptr, nullptr);
}

template <typename T>
detail::ValueDriver<T>* Tween::Driver(const char* operation) const {
    detail::TweenCore* core = Core();
    if (!core) return nullptr;
    auto* driver = dynamic_cast<detail::ValueDriver<T>*>(core->Driver.get());
    if (!driver) Log::Error("Tween::{}: the value does not match the type this tween animates", operation);
    return driver;
}

template <typename T>
Tween& Tween::ChangeValues(const T& from, const T& to) {
    if (auto* driver = Driver<T>("ChangeValues")) {
        driver->From = from;
        driver->To = to;
        driver->HasFrom = true;
        detail::TweenCore* core = Core();
        core->Elapsed = 0.0;
        core->CompletedLoops = 0;
        core->Complete = false;
        if (core->Started) driver->Apply(0.0f);
        core->Playing = true;
    }
    return *this;
}

template <typename T>
Tween& Tween::ChangeEndValue(const T& to) {
    if (auto* driver = Driver<T>("ChangeEndValue")) driver->To = to;
    return *this;
}

}  // namespace engine
