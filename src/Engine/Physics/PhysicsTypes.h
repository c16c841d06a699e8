// Small value types shared by the physics components and queries: force modes, body
// constraints and ray hits.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace engine {

class Collider;
class Rigidbody;

/// How AddForce interprets its vector.
enum class ForceMode : int32_t {
    Force = 0,           // mass × acceleration, spread over the step
    Impulse = 1,         // mass × velocity change, at once
    VelocityChange = 2,  // velocity change at once, ignoring mass
    Acceleration = 5,    // acceleration over the step, ignoring mass
};
const char* ToString(ForceMode mode);

/// Axes a rigid body may not move along or turn about; combine with |.
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
/// The member name, or the frozen axes joined with '|' for a combination.
std::string ToString(RigidbodyConstraints constraints);

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

struct RaycastHit {
    Collider* HitCollider = nullptr;
    Rigidbody* HitRigidbody = nullptr;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    float Distance = 0.0f;
};

}  // namespace engine
