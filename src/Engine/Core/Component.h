// Base of every behaviour attached to a GameObject, and the one place where the order of
// lifecycle calls is written down:
//
//   Awake       when the component is created on an object that is active in the
//               hierarchy, or else when its object first becomes active. Objects built
//               by a template or a scene builder are awoken only after the whole build,
//               so editor-style fields are set before Awake runs.
//   OnEnable    right after Awake, and whenever the component or its object is enabled.
//   Start       once, at the start of the first frame after the component was first
//               enabled, before any FixedUpdate or Update of that frame.
//   each frame: FixedUpdate (once per 0.02 s step of scaled time, then the physics step
//               and its collision/trigger events), Update, routines, LateUpdate,
//               tweens, rendering, end-of-frame waits, deferred destruction, scene
//               activation.
//   OnDisable   at once when the component is disabled or its object deactivated
//               (routines of a deactivated object stop at the same moment).
//   OnDestroy   at the end of the frame in which Destroy was called (after OnDisable).
//
// Override the callbacks you need; an Update/FixedUpdate/LateUpdate left alone costs one
// call and is then dropped from the frame lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Function.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Runtime;
class Scheduler;

/// What a component is told about a contact.
struct Collision {
    GameObject* Other = nullptr;
    Collider* OtherCollider = nullptr;
    Collider* ThisCollider = nullptr;
    float ImpulseSum = 0.0f;
    // Contact point and normal in world space (x, y, z).
    float Point[3] = {0, 0, 0};
    float Normal[3] = {0, 1, 0};
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return _awoken; }

    template <typename T>
    T* GetComponent() const;

    // ---- Routines ----
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();
    bool IsCoroutineRunning(RoutineHandle handle) const;
    /// Calls fn after the seconds of scaled time (or real time); stopped with the object.
    RoutineHandle Invoke(Function<void()> fn, float seconds, bool unscaled = false);

    /// Once the template or scene it was built in is complete, active or not: makes now, while
    /// loading, what the component would otherwise make the first time it is used in play.
    virtual void Prewarm() {}

    // ---- Lifecycle (see the top of this file for the order) ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Scheduler;

    enum : uint8_t { kUpdate = 0, kFixed = 1, kLate = 2, kListCount = 3 };

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _callbacksEnabled = false;  // OnEnable ran and OnDisable has not
    bool _destroyed = false;
    uint8_t _dropped = 0;  // frame lists this component has proven it does not need
    int32_t _listIndex[kListCount] = {-1, -1, -1};
    // The routines this component started, linked through the scheduler's slots (oldest
    // first), so starting one never grows a list of the component's own.
    uint32_t _firstRoutine = UINT32_MAX;
    uint32_t _lastRoutine = UINT32_MAX;
};

}  // namespace engine

#include "Engine/Core/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
}  // namespace engine
