// What the UI hands the renderer each frame: textured, coloured triangles in screen
// pixels (origin bottom-left), batched by texture and clip rectangle, in draw order.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// A GPU texture the renderer knows by id; 0 means plain white.
using TextureId = uint32_t;

struct Vertex2D {
    glm::vec2 Position;
    glm::vec2 Uv;
    glm::vec4 Color;
};

struct DrawCommand2D {
    TextureId Texture = 0;
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
    glm::vec4 Clip{0, 0, 0, 0};  // x, y, width, height in pixels; zero size = no clipping
    bool AlphaTexture = false;   // single-channel texture (font atlas): colour * texture.r
};

class DrawList2D {
public:
    void Clear() {
        Vertices.clear();
        Indices.clear();
        Commands.clear();
    }
    /// Adds a quad from four corners (bottom-left, bottom-right, top-right, top-left).
    void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color, TextureId texture,
                 const glm::vec4& clip = {0, 0, 0, 0}, bool alphaTexture = false) {
        const auto base = static_cast<uint32_t>(Vertices.size());
        for (int i = 0; i < 4; ++i) Vertices.push_back({corners[i], uvs[i], color});
        const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        AddIndices(idx, 6, texture, clip, alphaTexture);
    }
    /// Adds triangles over vertices already pushed to Vertices.
    void AddIndices(const uint32_t* indices, size_t count, TextureId texture, const glm::vec4& clip,
                    bool alphaTexture) {
        if (Commands.empty() || Commands.back().Texture != texture || Commands.back().Clip != clip ||
            Commands.back().AlphaTexture != alphaTexture) {
            Commands.push_back({texture, static_cast<uint32_t>(Indices.size()), 0, clip, alphaTexture});
        }
        Indices.insert(Indices.end(), indices, indices + count);
        Commands.back().IndexCount += static_cast<uint32_t>(count);
    }

    std::vector<Vertex2D> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<DrawCommand2D> Commands;
};

}  // namespace engine
