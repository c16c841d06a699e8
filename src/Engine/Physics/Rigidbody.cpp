/*
 * Holds a body's settings and motion and passes them to Bullet while it has a Bullet object.
 * OnEnable and OnDisable register it with the PhysicsWorld; while `_body` is null, the setters
 * just store their values. Changed settings go through RigidbodyChanged, whereas velocities,
 * forces and torques go straight to the btRigidBody. MovePosition and MoveRotation only record a
 * target, which Position and Rotation report while it is pending.
 */
#include "Engine/Physics/Rigidbody.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

namespace detail {
// Only the Bullet object is read here; the world owns the rest of the record.
struct PhysicsBody;
btRigidBody* RigidOf(PhysicsBody* body);
}  // namespace detail

namespace {
btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Zeroes each component whose flag is set in k: (3, 2, 1) with only the y flag set gives (3, 0,
// 1).
glm::vec3 Mask(const glm::vec3& v, RigidbodyConstraints k, RigidbodyConstraints x, RigidbodyConstraints y,
               RigidbodyConstraints z) {
    return {HasFlag(k, x) ? 0.0f : v.x, HasFlag(k, y) ? 0.0f : v.y, HasFlag(k, z) ? 0.0f : v.z};
}
}  // namespace

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddRigidbody(this); }

void Rigidbody::OnDisable() {
    if (auto* world = PhysicsWorld::Find()) world->RemoveRigidbody(this);
}

#define FEATHER_RB_CHANGED()                                      \
    do {                                                          \
        if (_body) PhysicsWorld::Get().RigidbodyChanged(this);    \
    } while (false)

void Rigidbody::SetMass(float mass) {
    // AddForce divides by the mass and Bullet takes a mass of zero as static, so zero and negative
    // values become 1e-4.
    _mass = mass > 0.0f ? mass : 1e-4f;
    FEATHER_RB_CHANGED();
}
void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    FEATHER_RB_CHANGED();
}
void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag;
    FEATHER_RB_CHANGED();
}
void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    FEATHER_RB_CHANGED();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    // Runs before RigidbodyChanged, so the body does not carry its old speed into the kinematic
    // state.
    if (_body && kinematic) SetVelocity(glm::vec3(0.0f));
    _isKinematic = kinematic;
    FEATHER_RB_CHANGED();
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    FEATHER_RB_CHANGED();
    // Both velocities are set again so the new mask applies at once; otherwise speed along a newly
    // frozen axis would remain.
    SetVelocity(Velocity());
    SetAngularVelocity(AngularVelocity());
}
#undef FEATHER_RB_CHANGED

glm::vec3 Rigidbody::Velocity() const {
    // The simulation changes Bullet's value, so `_velocity` may be out of date while there is a
    // body.
    return _body ? ToGlm(detail::RigidOf(_body)->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    // Bullet integrates the raw velocity, so frozen axes are dropped here.
    _velocity = Mask(velocity, _constraints, RigidbodyConstraints::FreezePositionX,
                     RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
    if (_body) detail::RigidOf(_body)->setLinearVelocity(ToBt(_velocity));
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _body ? ToGlm(detail::RigidOf(_body)->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    _angularVelocity = Mask(velocity, _constraints, RigidbodyConstraints::FreezeRotationX,
                            RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
    if (_body) detail::RigidOf(_body)->setAngularVelocity(ToBt(_angularVelocity));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    const float mass = _mass;
    switch (mode) {
        case ForceMode::Force:
            if (_body) detail::RigidOf(_body)->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass, so multiplying here makes the result
            // independent of it.
            if (_body) detail::RigidOf(_body)->applyCentralForce(ToBt(force * mass));
            break;
        // An impulse of 10 on mass 2 adds 5 to the velocity. SetVelocity keeps frozen axes at zero
        // and also works without a body, when the two modes above do nothing.
        case ForceMode::Impulse: SetVelocity(Velocity() + force / mass); break;
        case ForceMode::VelocityChange: SetVelocity(Velocity() + force); break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_isKinematic || !_body) return;
    btRigidBody* r = detail::RigidOf(_body);
    switch (mode) {
        case ForceMode::Force: r->applyTorque(ToBt(torque)); break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia tensor gives the world inertia, which turns an angular
            // acceleration into a torque.
            r->applyTorque(r->getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
        case ForceMode::Impulse: r->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: SetAngularVelocity(AngularVelocity() + torque); break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) { _pendingPosition = position; }
void Rigidbody::MoveRotation(const glm::quat& rotation) { _pendingRotation = glm::normalize(rotation); }

glm::vec3 Rigidbody::Position() const {
    return _pendingPosition ? *_pendingPosition : GetTransform().Position();
}
glm::quat Rigidbody::Rotation() const {
    return _pendingRotation ? *_pendingRotation : GetTransform().Rotation();
}

}  // namespace engine
