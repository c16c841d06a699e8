/*
 * Implements the enable switch of a component and its routine calls, which it forwards to the
 * current Runtime's scheduler with itself as owner. Enabling and disabling run the lifecycle
 * callbacks at once when the object is live and active.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy() && _gameObject->IsLive();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // The wish is stored even when the callbacks cannot run yet, as before Awake.
    _enabled = enabled;
    if (!_gameObject || !_gameObject->IsLive() || !_gameObject->ActiveInHierarchy() || !_awoken || _destroyed)
        return;
    // _callbacksEnabled keeps OnEnable and OnDisable strictly paired, whatever _enabled went
    // through meanwhile.
    if (enabled && !_callbacksEnabled) {
        _callbacksEnabled = true;
        OnEnable();
        Runtime::Current().OnComponentEnabled(this);
    } else if (!enabled && _callbacksEnabled) {
        _callbacksEnabled = false;
        Runtime::Current().OnComponentDisabled(this);
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // _enabled is not tested: a disabled component on an active object can still start routines.
    // Refusal logs an error and returns an empty handle.
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || _destroyed) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive",
                   _gameObject ? _gameObject->Name() : std::string("(none)"));
        return {};
    }
    return Runtime::Current().GetScheduler().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle& handle) {
    Runtime::Current().GetScheduler().Stop(handle);
    // Clears the caller's handle so it no longer refers to the stopped routine.
    handle = {};
}

void Component::StopAllCoroutines() {
    // Does nothing when no Runtime exists.
    if (Runtime::Exists()) Runtime::Current().GetScheduler().StopAll(this);
}

bool Component::IsCoroutineRunning(RoutineHandle handle) const {
    return Runtime::Current().GetScheduler().IsRunning(handle);
}

RoutineHandle Component::Invoke(Function<void()> fn, float seconds, bool unscaled) {
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || _destroyed) {
        Log::Error("Invoke couldn't be scheduled because the game object '{}' is inactive",
                   _gameObject ? _gameObject->Name() : std::string("(none)"));
        return {};
    }
    return Runtime::Current().GetScheduler().DelayedCall(seconds, std::move(fn), unscaled, this);
}

// The defaults mark the component as not needing the frame list, so an empty callback
// costs one call per component and none after that.
void Component::Update() {
    // An override should not call this base version, which would ask for its own removal from the
    // list.
    Runtime::Current().DropFromList(this, kUpdate);
}
void Component::FixedUpdate() {
    Runtime::Current().DropFromList(this, kFixed);
}
void Component::LateUpdate() {
    Runtime::Current().DropFromList(this, kLate);
}

}  // namespace engine
