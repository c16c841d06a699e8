#include "Engine/Physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

CollisionShapePtr BoxCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::max(glm::abs(_size * scale) * 0.5f, glm::vec3(1e-3f));
    auto* shape = new btBoxShape(btVector3(half.x, half.y, half.z));
    // Thin boxes (glass panes, floor tiles) keep a margin that fits inside them.
    shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return CollisionShapePtr(shape);
}

}  // namespace engine
