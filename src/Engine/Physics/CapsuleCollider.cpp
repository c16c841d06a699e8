/*
 * Turns a radius and full height into a Bullet capsule, clamping negative sizes to zero.
 */
#include "Engine/Physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::max(height, 0.0f);
    ShapeChanged();
}

CollisionShapePtr CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float radius = std::max(_radius * std::max(s.x, s.z), 1e-3f);
    // A capsule shorter than its two caps is a sphere.
    const float height = std::max(_height * s.y, 2.0f * radius);
    // Bullet takes the height without the caps: radius 0.5 and height 2 at unit scale pass 1.
    return CollisionShapePtr(new btCapsuleShape(radius, height - 2.0f * radius));
}

}  // namespace engine
