// A soft dark disc on the ground under a character: cheap shadows that read well on a
// phone. It fades and shrinks as the character rises above the ground.
#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>

namespace engine {

class BlobShadow final : public Component {
public:
    float Radius = 0.5f;
    float Opacity = 0.45f;
    /// Height above the ground at which the shadow has faded away.
    float FadeHeight = 4.0f;
    /// The ground height when no probe is set or the probe finds nothing.
    float GroundHeight = 0.0f;

    /// Finds the ground below a world point (the game can set a physics raycast here).
    static inline std::function<std::optional<float>(const glm::vec3&)> GroundProbe;

    /// Where the disc lies now, its radius and opacity; false when it is not visible.
    bool Placement(glm::vec3& centre, float& radius, float& opacity) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
