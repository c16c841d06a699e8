// A box collider: full size along each local axis, scaled by the object's world scale.
#pragma once

#include "Engine/Physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);

protected:
    CollisionShapePtr CreateShape(const glm::vec3& scale) const override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine
