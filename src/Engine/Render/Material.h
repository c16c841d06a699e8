// How a mesh looks: base colour, emission, transparency, an optional texture, and whether
// the light touches it. Shared between renderers with std::shared_ptr; edits show next frame.
#pragma once

#include "Engine/Render/DrawList2D.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(const glm::vec4& color) : Color(color) {}
    static std::shared_ptr<Material> Create(const glm::vec4& color) { return std::make_shared<Material>(color); }

    std::string Name;
    glm::vec4 Color{1.0f};
    /// Added after lighting, so emissive parts glow in shade too.
    glm::vec3 Emission{0.0f};
    /// Blended with Color.a and drawn after the opaque meshes, far to near.
    bool Transparent = false;
    /// Ignores the light and ambient (markers, blob shadows, effects).
    bool Unlit = false;
    /// Multiplies Color; 0 = none.
    TextureId Texture = 0;
    /// Scale of the texture coordinates (tiling of floors).
    glm::vec2 TextureScale{1.0f};
};

}  // namespace engine
