// Walks its object to a destination on the ground plane: accelerates up to Speed, turns
// toward where it goes, brakes so it stops within StoppingDistance, and then has a velocity
// of exactly zero. The maps are open fields and bridges, so the path is a straight line in
// x/z; height is left to the ground (y is kept). Moves the transform, or drives a kinematic
// rigid body on the same object through MovePosition.
#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class NavMeshAgent final : public Component {
public:
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0.0f ? speed : 0.0f; }
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float a) { _acceleration = a > 0.0f ? a : 0.0f; }
    /// Degrees per second.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degrees) { _angularSpeed = degrees; }
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float d) { _stoppingDistance = d > 0.0f ? d : 0.0f; }
    /// Whether the agent turns its object toward its motion.
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    /// Starts walking to the point; false (and logged) when the agent is not enabled.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& Destination() const { return _destination; }
    bool HasPath() const { return _hasPath; }
    /// Forgets the destination; the agent stops at once.
    void ResetPath();
    /// A stopped agent brakes to a halt but keeps its destination.
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped) { _isStopped = stopped; }
    /// Ground distance to the destination (0 without a path).
    float RemainingDistance() const;
    const glm::vec3& Velocity() const { return _velocity; }
    /// Places the agent at the point without walking; the path is dropped.
    void Warp(const glm::vec3& position);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    glm::vec3 CurrentPosition() const;
    void Place(const glm::vec3& position);

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    bool _updateRotation = true;
    bool _hasPath = false;
    bool _isStopped = false;
    glm::vec3 _destination{0.0f};
    glm::vec3 _velocity{0.0f};
};

}  // namespace engine
