/*
 * Builds a Bullet sphere from the radius and scale.
 */
#include "Engine/Physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

// Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps the sphere above zero size.
CollisionShapePtr SphereCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    return CollisionShapePtr(new btSphereShape(std::max(_radius * std::max({s.x, s.y, s.z}), 1e-3f)));
}

}  // namespace engine
