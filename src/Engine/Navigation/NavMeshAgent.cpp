/*
 * Steers an agent over the x/z plane by keeping a velocity between frames and moving the object a
 * step along it. SetDestination only stores the target and raises _hasPath; the walking happens in
 * Update, which picks a wanted velocity, bends the current one toward it within the acceleration
 * limit, places the object and then turns it. Position is read through CurrentPosition and written
 * through Place, so a kinematic body and a plain transform share the same steering.
 */
#include "Engine/Navigation/NavMeshAgent.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Closer than this the agent counts as there even with a stopping distance of zero.
constexpr float kArrivalEpsilon = 1e-3f;

glm::vec2 Ground(const glm::vec3& v) { return {v.x, v.z}; }
}  // namespace

// _isStopped and _destination survive a disable, but the path does not: walking again takes a new
// SetDestination.
void NavMeshAgent::OnEnable() {
    _velocity = glm::vec3(0.0f);
    _hasPath = false;
}

void NavMeshAgent::OnDisable() {
    // A disabled agent no longer moves anything, so it reports no motion.
    _velocity = glm::vec3(0.0f);
    _hasPath = false;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!IsActiveAndEnabled()) {
        Log::Error("NavMeshAgent on '{}': SetDestination called while the agent is not active",
                   GetGameObject()->Name());
        return false;
    }
    // The velocity is kept, so a new target given mid-walk bends the motion instead of restarting
    // it. _isStopped is kept too: a stopped agent accepts the target but waits for
    // SetIsStopped(false).
    _destination = target;
    _hasPath = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    _hasPath = false;
    _velocity = glm::vec3(0.0f);
}

float NavMeshAgent::RemainingDistance() const {
    if (!_hasPath) return 0.0f;
    return glm::length(Ground(_destination) - Ground(CurrentPosition()));
}

void NavMeshAgent::Warp(const glm::vec3& position) {
    ResetPath();
    Place(position);
}

glm::vec3 NavMeshAgent::CurrentPosition() const {
    if (auto* rb = GetComponent<Rigidbody>(); rb && rb->IsKinematic()) return rb->Position();
    return GetTransform().Position();
}

void NavMeshAgent::Place(const glm::vec3& position) {
    // An inactive kinematic body is not driven; the transform is set directly instead.
    if (auto* rb = GetComponent<Rigidbody>(); rb && rb->IsKinematic() && rb->IsActiveAndEnabled()) {
        rb->MovePosition(position);
    } else {
        GetTransform().SetPosition(position);
    }
}

void NavMeshAgent::Update() {
    const float dt = Time::DeltaTime();
    if (!_hasPath || dt <= 0.0f) return;

    const glm::vec3 position = CurrentPosition();
    const glm::vec2 toTarget = Ground(_destination) - Ground(position);
    const float distance = glm::length(toTarget);
    const float stopAt = std::max(_stoppingDistance, kArrivalEpsilon);
    // Arrival leaves _hasPath set, so the agent sets off again if something moves it out of the
    // stopping range.
    if (distance <= stopAt) {
        _velocity = glm::vec3(0.0f);
        return;
    }

    // Brake so that speed reaches zero exactly where stopping begins.
    float desired = _isStopped ? 0.0f : _speed;
    // From v² = 2·a·d: with acceleration 8 and 0.25 left before the stop, the speed is capped at
    // sqrt(4) = 2.
    if (_acceleration > 0.0f) desired = std::min(desired, std::sqrt(2.0f * _acceleration * (distance - stopAt)));
    const glm::vec2 direction = toTarget / distance;
    const glm::vec2 wanted = direction * desired;
    glm::vec2 current = Ground(_velocity);
    const glm::vec2 change = wanted - current;
    const float maxChange = _acceleration * dt;
    const float changeLength = glm::length(change);
    // The second test keeps a vanishing change from being used as a divisor.
    current = changeLength <= maxChange || changeLength < 1e-6f ? wanted : current + change / changeLength * maxChange;

    glm::vec2 step = current * dt;
    const float stepLength = glm::length(step);
    bool arrived = false;
    // Never overshoot: land on the stopping circle (or the point) and stand still.
    if (stepLength >= distance - stopAt + kArrivalEpsilon * 0.5f && glm::dot(step, direction) > 0.0f) {
        step = direction * (distance - (_stoppingDistance > 0.0f ? _stoppingDistance : 0.0f));
        arrived = true;
    }
    if (_isStopped && glm::length(current) < 1e-4f) current = glm::vec2(0.0f);

    Place({position.x + step.x, position.y, position.z + step.y});
    _velocity = arrived ? glm::vec3(0.0f) : glm::vec3(current.x, 0.0f, current.y);

    if (_updateRotation && glm::length(step) > 1e-6f) {
        Transform& t = GetTransform();
        const glm::vec3 forward = t.Forward();
        const float currentYaw = std::atan2(forward.x, forward.z);
        // The y of a ground vector holds world z, so yaw 0 faces +z.
        const float targetYaw = std::atan2(step.x, step.y);
        // Wrapped to the shorter way round: from 170° to -170° the raw -340° becomes +20°.
        float delta = targetYaw - currentYaw;
        while (delta > glm::pi<float>()) delta -= glm::two_pi<float>();
        while (delta < -glm::pi<float>()) delta += glm::two_pi<float>();
        const float maxTurn = glm::radians(_angularSpeed) * dt;
        const float yaw = currentYaw + std::clamp(delta, -maxTurn, maxTurn);
        // This replaces the whole rotation with a yaw, so pitch and roll are lost.
        t.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    }
}

}  // namespace engine
