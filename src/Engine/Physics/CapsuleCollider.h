// An upright capsule collider (the characters' body): Height is the full height, caps
// included, along the local y axis.
#pragma once

#include "Engine/Physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);

protected:
    CollisionShapePtr CreateShape(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
