// A sphere collider; its radius grows with the largest axis of the object's world scale.
#pragma once

#include "Engine/Physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    CollisionShapePtr CreateShape(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
