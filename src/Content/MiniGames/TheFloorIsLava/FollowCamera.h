// The top-down camera of the floor is lava: it keeps a fixed angle looking down the course
// and glides after the player's chicken, so the platforms ahead stay in view.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace engine {
class Transform;
}

namespace content::lava {

class FollowCamera : public engine::Component {
public:
    /// How quickly the camera closes on its place behind the player, per second.
    static constexpr float kFollowRate = 6.0f;

    /// Editor fields: whom to follow, and where the camera sits from them.
    void SetTarget(engine::Transform* target) { _target = target; }
    void SetOffset(const glm::vec3& offset) { _offset = offset; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _target;
    glm::vec3 _offset{0.0f, 10.0f, -6.0f};
};

}  // namespace content::lava
