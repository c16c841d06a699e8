// The directional light (the sun): it shines along its object's Forward.
// One is used; with none, the scene is lit by the ambient light alone.
#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Light final : public Component {
public:
    glm::vec3 Color{1.0f, 0.96f, 0.88f};
    float Intensity = 1.0f;

    /// The first enabled light, or null.
    static Light* Main();
    /// The way the light travels (world space).
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
