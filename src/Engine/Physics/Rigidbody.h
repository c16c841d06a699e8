// A simulated body: the colliders on its object and its children move with it as one
// compound. Dynamic bodies are moved by the simulation (which writes their transform);
// kinematic ones follow their transform or MovePosition/MoveRotation and push dynamic ones.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Physics/PhysicsTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine {

namespace detail {
struct PhysicsBody;
}

class Rigidbody final : public Component {
public:
    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// Linear drag: the share of speed lost per second is about drag × seconds.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    /// World-space velocity in units per second.
    glm::vec3 Velocity() const;
    /// Sets the velocity; components along frozen position axes are dropped.
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// Kinematic: moves there during the next physics step, pushing what is in the way.
    /// Dynamic: placed there at the next step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    /// Where the body is, or will be after a pending MovePosition.
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    // Kept while the body is out of the world, handed to it when it enters.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    std::optional<glm::vec3> _pendingPosition;
    std::optional<glm::quat> _pendingRotation;
    detail::PhysicsBody* _body = nullptr;
};

}  // namespace engine
