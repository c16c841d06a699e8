// A gradient sky: one colour overhead, one at the horizon, one below. Set it with
// RenderSettings::SetSkybox; DynamicGI::UpdateEnvironment derives the ambient light from it.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

class SkyMaterial {
public:
    SkyMaterial() = default;
    SkyMaterial(const glm::vec3& top, const glm::vec3& horizon, const glm::vec3& bottom)
        : Top(top), Horizon(horizon), Bottom(bottom) {}
    static std::shared_ptr<SkyMaterial> Create(const glm::vec3& top, const glm::vec3& horizon, const glm::vec3& bottom) {
        return std::make_shared<SkyMaterial>(top, horizon, bottom);
    }

    std::string Name;
    glm::vec3 Top{0.36f, 0.62f, 0.96f};
    glm::vec3 Horizon{0.80f, 0.91f, 1.00f};
    glm::vec3 Bottom{0.93f, 0.95f, 0.98f};
    /// How sharply the colours change around the horizon (1 = linear in the view elevation).
    float Exponent = 0.7f;
    /// Share of the sky's colour that lights surfaces as ambient light.
    float AmbientIntensity = 1.0f;
};

}  // namespace engine
