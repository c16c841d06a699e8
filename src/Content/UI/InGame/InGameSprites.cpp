/*
 * Draws each icon from a yes-or-no test on points of a unit square and stores how much of each
 * pixel the shape covers as alpha. The public functions differ only in their test; Rasterize does
 * the sampling and keeps the texture id in a static owned by the calling icon.
 */
#include "Content/UI/InGame/InGameSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace content::ingame {
namespace {

constexpr int kSize = 128;
constexpr int kSamples = 4;  // per axis: smooth edges without a distance field

using Shape = std::function<bool(glm::vec2)>;  // p in 0..1, y up

bool InRoundedRect(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 c = glm::clamp(p, min + radius, max - radius);
    return glm::length(p - c) <= radius;
}

// A point is inside when it does not lie on different sides of the three edges. Either winding
// order works, and points exactly on an edge count as inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto side = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 q) {
        return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
    };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

/// A white square picture whose alpha is the shape's coverage.
engine::Sprite Rasterize(engine::TextureId& cache, const Shape& inside) {
    constexpr int width = kSize, height = kSize;
    engine::Renderer::PaintedTexture(cache, width, height, [&] {
        // Filling with 255 makes the colour white even where alpha ends up 0, so filtered edges do
        // not darken.
        std::vector<uint8_t> rgba(static_cast<size_t>(width * height) * 4u, 255);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const glm::vec2 p{(x + (sx + 0.5f) / kSamples) / width,
                                          (y + (sy + 0.5f) / kSamples) / height};
                        hits += inside(p) ? 1 : 0;
                    }
                }
                // Multiplying before dividing keeps the integer result exact enough: 8 hits of 16
                // give 127, and 16 give 255.
                rgba[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4u + 3u] =
                    static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
            }
        }
        return rgba;
    });
    return engine::Sprite{
        cache, {0.0f, 0.0f, 1.0f, 1.0f}, {static_cast<float>(width), static_cast<float>(height)}};
}

}  // namespace

engine::Sprite PauseIcon() {
    // Each icon needs its own static id, since a shared one would let one picture stand in for
    // another.
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        return InRoundedRect(p, {0.18f, 0.08f}, {0.40f, 0.92f}, 0.07f) ||
               InRoundedRect(p, {0.60f, 0.08f}, {0.82f, 0.92f}, 0.07f);
    });
}

engine::Sprite PlayIcon() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        return InTriangle(p, {0.18f, 0.06f}, {0.92f, 0.5f}, {0.18f, 0.94f});
    });
}

engine::Sprite HomeIcon() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        // Roof and body overlap between 0.52 and 0.56, so no seam opens between them. The door is
        // taken from the body only and stays transparent.
        const bool roof = InTriangle(p, {0.02f, 0.52f}, {0.98f, 0.52f}, {0.5f, 0.96f});
        const bool body = InRoundedRect(p, {0.16f, 0.04f}, {0.84f, 0.56f}, 0.05f);
        const bool door = p.x > 0.40f && p.x < 0.60f && p.y < 0.36f;
        return roof || (body && !door);
    });
}

}  // namespace content::ingame
