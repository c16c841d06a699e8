/*
 * Builds tweens and steers them through small handles. The factories wrap a getter and a setter in
 * a typed driver (a delayed call has none) and pass it to Make, which takes a slot in the
 * TweenSystem and returns a handle of system id, slot index and generation. Each setter, control
 * and query resolves that handle again through Core, so once the tween has ended they do nothing
 * or give false or zero. No time passes here: the system reads the start value and moves the tween
 * later.
 */
#include "Engine/Tween/Tween.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

const char* ToString(LoopType type) {
    switch (type) {
        case LoopType::Restart: return "Restart";
        case LoopType::Yoyo: return "Yoyo";
    }
    return "Unknown";
}

const char* ToString(RotateMode mode) {
    switch (mode) {
        case RotateMode::Fast: return "Fast";
        case RotateMode::FastBeyond360: return "FastBeyond360";
    }
    return "Unknown";
}

// ---- Handle ----

detail::TweenCore* Tween::Core() const {
    // Id 0 belongs to a default-made handle. The system id rejects a handle kept from an earlier
    // TweenSystem, whose index could fit an unrelated tween in the present one; Find then rejects
    // a slot that has been released since.
    if (_system == 0 || !Runtime::Exists()) return nullptr;
    TweenSystem* system = Runtime::Current().FindSystem<TweenSystem>();
    if (!system || system->Id() != _system) return nullptr;
    return system->Find(_index, _generation);
}

// Every factory ends here. The target is matched by kill-by-target, and the guard is a second
// object the driver writes to; the loss of either ends the tween. Both may be null, and a negative
// duration counts as 0.
Tween Tween::Make(std::unique_ptr<detail::TweenDriver> driver, float duration, const Object* target,
                  const Object* guard) {
    TweenSystem& system = TweenSystem::Get();
    const uint32_t index = system.Create();
    detail::TweenCore& core = system.Slot(index);
    core.Driver = std::move(driver);
    core.Duration = std::max(duration, 0.0f);
    if (target) {
        core.Target = const_cast<Object*>(target);
        // Remembers that there was a target, so that an empty reference later means a destroyed
        // object and not a tween made without one.
        core.HasTarget = true;
    }
    if (guard) {
        core.Guard = const_cast<Object*>(guard);
        core.HasGuard = true;
    }
    Tween t;
    t._system = system.Id();
    t._index = index;
    t._generation = core.Generation;
    return t;
}

// The curve is looked up on every frame, so a change during play shows at once: halfway through,
// going from Linear to InQuad moves the progress from 0.5 to 0.25.
Tween& Tween::SetEase(Ease ease) {
    if (auto* c = Core()) c->EaseType = ease;
    return *this;
}
// Raising the delay after it has run out makes the tween wait for the difference: from 1 to 3
// seconds, two more.
Tween& Tween::SetDelay(float seconds) {
    if (auto* c = Core()) c->Delay = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* c = Core()) {
        // Any negative count becomes -1 (forever) and 0 becomes 1, so the system never sees a
        // tween with no loops.
        c->Loops = count < 0 ? -1 : std::max(count, 1);
        c->Loop = type;
    }
    return *this;
}
// Chooses the clock for the delay as well as for the play.
Tween& Tween::SetUpdate(bool unscaled) {
    if (auto* c = Core()) c->Unscaled = unscaled;
    return *this;
}
// Read only when the tween finishes. Turning it on for a tween that has already completed does not
// remove it; that takes a Kill.
Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* c = Core()) c->AutoKill = autoKill;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (auto* c = Core()) {
        c->Target = const_cast<Object*>(target);
        // A null target clears the flag too, otherwise the next tick would take the tween for one
        // whose target was destroyed.
        c->HasTarget = target != nullptr;
    }
    return *this;
}
// One callback is held per event: setting it again replaces the earlier one.
Tween& Tween::OnStart(TweenCallback fn) {
    if (auto* c = Core()) c->OnStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback fn) {
    if (auto* c = Core()) c->OnUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback fn) {
    if (auto* c = Core()) c->OnStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback fn) {
    if (auto* c = Core()) c->OnComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(TweenCallback fn) {
    if (auto* c = Core()) c->OnKill = std::move(fn);
    return *this;
}

// A completed tween stays completed; only Restart or ChangeValues sets it going again.
void Tween::Play() {
    if (auto* c = Core(); c && !c->Complete) c->Playing = true;
}
void Tween::Pause() {
    if (auto* c = Core()) c->Playing = false;
}
void Tween::TogglePause() {
    if (auto* c = Core(); c && !c->Complete) c->Playing = !c->Playing;
}
// The start value captured on the first play is kept and written back at once, before the delay is
// waited again. Started stays set, so OnStart does not run a second time.
void Tween::Restart() {
    if (auto* c = Core()) {
        TweenSystem::Get().Rewind(*c);
        c->Playing = true;
    }
}
// Skips what is left of the delay and of all loops; an endless tween ends as if it had one loop.
// Core has to succeed first, since the system is given the bare index and could not tell a reused
// slot.
void Tween::Complete() {
    if (Core()) TweenSystem::Get().Complete(_index);
}
void Tween::Kill(bool complete) {
    if (Core()) TweenSystem::Get().Kill(_index, complete);
}

bool Tween::IsActive() const { return Core() != nullptr; }
// True during the delay as well, as the tween is then waiting but not paused.
bool Tween::IsPlaying() const {
    auto* c = Core();
    return c && c->Playing && !c->Complete;
}
bool Tween::IsComplete() const {
    auto* c = Core();
    return c && c->Complete;
}
float Tween::Duration() const {
    auto* c = Core();
    return c ? c->Duration : 0.0f;
}
float Tween::Elapsed() const {
    auto* c = Core();
    return c ? static_cast<float>(c->Elapsed) : 0.0f;
}
int Tween::CompletedLoops() const {
    auto* c = Core();
    return c ? c->CompletedLoops : 0;
}

// ---- Factories ----

namespace {

// Leaves HasFrom false, so the getter is called when the tween starts and not when it is made. A
// value changed during the delay is thus the one it starts from.
template <typename T>
std::unique_ptr<detail::ValueDriver<T>> MakeDriver(Function<T()> get,
                                                   Function<void(const T&), 64> set, const T& to) {
    auto d = std::make_unique<detail::ValueDriver<T>>();
    d->Get = std::move(get);
    d->Set = std::move(set);
    d->To = to;
    return d;
}

}  // namespace

Tween Tween::Float(float from, float to, float duration, Function<void(float)> onValue) {
    auto d = MakeDriver<float>([from] { return from; }, [fn = std::move(onValue)](const float& v) { if (fn) fn(v); },
                               to);
    d->From = from;
    // With the start value given, Capture does not call the getter.
    d->HasFrom = true;
    return Make(std::move(d), duration, nullptr, nullptr);
}

// The wait is the duration, not the delay: DelayedCall(2, fn) plays for two seconds with nothing
// to write, then finishes and runs fn. Since fn is held as OnComplete, chaining another OnComplete
// replaces it, and a SetDelay adds to the wait.
Tween Tween::DelayedCall(float seconds, TweenCallback fn, bool unscaled) {
    Tween t = Make(nullptr, seconds, nullptr, nullptr);
    t.SetEase(Ease::Linear).SetUpdate(unscaled).OnComplete(std::move(fn));
    return t;
}

// The lambdas hold the bare pointer. Passing the group as target as well is what lets the system
// notice its loss before it calls them, and the same holds for the factories below. A null object
// gives an inert handle.
Tween Tween::Fade(CanvasGroup* group, float endAlpha, float duration) {
    if (!group) return {};
    return Make(MakeDriver<float>([group] { return group->Alpha(); }, [group](const float& a) { group->SetAlpha(a); },
                                  endAlpha),
                duration, group, nullptr);
}

Tween Tween::Fade(Graphic* graphic, float endAlpha, float duration) {
    if (!graphic) return {};
    return Make(MakeDriver<float>([graphic] { return graphic->Alpha(); },
                                  [graphic](const float& a) { graphic->SetAlpha(a); }, endAlpha),
                duration, graphic, nullptr);
}

Tween Tween::Color(Graphic* graphic, const glm::vec4& endColor, float duration) {
    if (!graphic) return {};
    return Make(MakeDriver<glm::vec4>([graphic] { return graphic->Color(); },
                                      [graphic](const glm::vec4& c) { graphic->SetColor(c); }, endColor),
                duration, graphic, nullptr);
}

Tween Tween::FillAmount(Image* image, float endAmount, float duration) {
    if (!image) return {};
    return Make(MakeDriver<float>([image] { return image->FillAmount(); },
                                  [image](const float& f) { image->SetFillAmount(f); }, endAmount),
                duration, image, nullptr);
}

Tween Tween::Move(Transform* t, const glm::vec3& endPosition, float duration) {
    if (!t) return {};
    return Make(MakeDriver<glm::vec3>([t] { return t->Position(); }, [t](const glm::vec3& p) { t->SetPosition(p); },
                                      endPosition),
                duration, t, nullptr);
}

Tween Tween::LocalMove(Transform* t, const glm::vec3& endPosition, float duration) {
    if (!t) return {};
    return Make(MakeDriver<glm::vec3>([t] { return t->LocalPosition(); },
                                      [t](const glm::vec3& p) { t->SetLocalPosition(p); }, endPosition),
                duration, t, nullptr);
}

Tween Tween::Scale(Transform* t, const glm::vec3& endScale, float duration) {
    if (!t) return {};
    return Make(MakeDriver<glm::vec3>([t] { return t->LocalScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); },
                                      endScale),
                duration, t, nullptr);
}

// Uses the same end value on all three axes.
Tween Tween::Scale(Transform* t, float endScale, float duration) { return Scale(t, glm::vec3(endScale), duration); }

Tween Tween::Rotate(Transform* t, const glm::vec3& endEuler, float duration, RotateMode mode) {
    if (!t) return {};
    // The three angles are blended as plain numbers, so 0 to 360 passes 180 halfway. As a
    // rotation, 360 equals 0 and nothing would turn.
    if (mode == RotateMode::FastBeyond360) {
        return Make(MakeDriver<glm::vec3>([t] { return t->EulerAngles(); },
                                          [t](const glm::vec3& e) { t->SetEulerAngles(e); }, endEuler),
                    duration, t, nullptr);
    }
    // Blended with slerp, which takes the shorter way round: 350 to 10 degrees on one axis turns
    // by 20.
    return Make(MakeDriver<glm::quat>([t] { return t->Rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); },
                                      Transform::Euler(endEuler)),
                duration, t, nullptr);
}

Tween Tween::LocalRotate(Transform* t, const glm::vec3& endEuler, float duration, RotateMode mode) {
    if (!t) return {};
    if (mode == RotateMode::FastBeyond360) {
        return Make(MakeDriver<glm::vec3>([t] { return t->LocalEulerAngles(); },
                                          [t](const glm::vec3& e) { t->SetLocalEulerAngles(e); }, endEuler),
                    duration, t, nullptr);
    }
    // Only the fast mode can go through a quaternion, which cannot hold more than one full turn.
    return LocalRotateQuaternion(t, Transform::Euler(endEuler), duration);
}

Tween Tween::LocalRotateQuaternion(Transform* t, const glm::quat& endRotation, float duration) {
    if (!t) return {};
    return Make(MakeDriver<glm::quat>([t] { return t->LocalRotation(); },
                                      [t](const glm::quat& q) { t->SetLocalRotation(q); }, endRotation),
                duration, t, nullptr);
}

// The setter writes to the rect while the target is its Transform, so the rect goes in as guard:
// losing either stops the tween, and killing by either finds it.
Tween Tween::AnchorPos(RectTransform* rect, const glm::vec2& endPosition, float duration) {
    if (!rect) return {};
    return Make(MakeDriver<glm::vec2>([rect] { return rect->AnchoredPosition(); },
                                      [rect](const glm::vec2& p) { rect->SetAnchoredPosition(p); }, endPosition),
                duration, &rect->GetTransform(), rect);
}

Tween Tween::AnchorPos3D(RectTransform* rect, const glm::vec3& endPosition, float duration) {
    if (!rect) return {};
    return Make(MakeDriver<glm::vec3>([rect] { return rect->AnchoredPosition3D(); },
                                      [rect](const glm::vec3& p) { rect->SetAnchoredPosition3D(p); }, endPosition),
                duration, &rect->GetTransform(), rect);
}

// ---- By target ----

int Tween::Kill(const Object* target, bool complete) {
    // With no runtime or no tween system there is nothing to kill, so the call reports 0. The
    // three queries below follow the same pattern.
    if (!Runtime::Exists()) return 0;
    auto* system = Runtime::Current().FindSystem<TweenSystem>();
    return system ? system->KillTarget(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
    if (!Runtime::Exists()) return 0;
    auto* system = Runtime::Current().FindSystem<TweenSystem>();
    return system ? system->KillAll(complete) : 0;
}

bool Tween::IsTweening(const Object* target) {
    if (!Runtime::Exists()) return false;
    auto* system = Runtime::Current().FindSystem<TweenSystem>();
    return system && system->IsTweening(target);
}

int Tween::ActiveCount() {
    if (!Runtime::Exists()) return 0;
    auto* system = Runtime::Current().FindSystem<TweenSystem>();
    return system ? system->ActiveCount() : 0;
}

}  // namespace engine
