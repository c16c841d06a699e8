// The scene-wide look: the sky material and the ambient light it gives (sky above, horizon
// around, ground below), plus optional distance fog. Game code sets the sky; the renderer reads.
// Unloading a scene (every single-mode load does) restores the defaults, so set the sky from
// a component (SkyboxChanger's first frame), not from a scene builder, which runs before that.
#pragma once

#include "Engine/Render/SkyMaterial.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class RenderSettings {
public:
    /// Null restores the default sky. The ambient light follows on DynamicGI::UpdateEnvironment().
    static void SetSkybox(std::shared_ptr<SkyMaterial> sky);
    static const std::shared_ptr<SkyMaterial>& Skybox();

    // Hemispheric ambient light: colour for normals pointing up, sideways and down.
    static glm::vec3 AmbientSkyColor();
    static glm::vec3 AmbientEquatorColor();
    static glm::vec3 AmbientGroundColor();
    static void SetAmbient(const glm::vec3& sky, const glm::vec3& equator, const glm::vec3& ground);

    static bool Fog();
    static void SetFog(bool enabled);
    static glm::vec3 FogColor();
    static void SetFogColor(const glm::vec3& color);
    /// Linear fog between these distances from the camera.
    static glm::vec2 FogRange();
    static void SetFogRange(float start, float end);

    /// Back to the default sky, ambient and no fog.
    static void Reset();
};

}  // namespace engine
