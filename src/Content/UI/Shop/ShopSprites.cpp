#include "Content/UI/Shop/ShopSprites.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace content::shop {
namespace {

constexpr int kSize = 128;
constexpr int kSamples = 4;  // per axis, for smooth edges

using Coverage = std::function<float(glm::vec2)>;  // p in -1..1, y up; 0..1 opacity

engine::Sprite Rasterize(engine::TextureId& cache, const Coverage& alpha) {
    // A new renderer (tests open several) forgets earlier textures.
    if ((cache == 0 || engine::Renderer::TextureSize(cache) == glm::ivec2(0)) &&
        !engine::Renderer::PresentationWanted()) {
        // Nothing will ever show it (headless, no pictures): the texture without its pixels.
        cache = engine::Renderer::CreateTexture(kSize, kSize, 4, nullptr);
    }
    if (cache == 0 || engine::Renderer::TextureSize(cache) == glm::ivec2(0)) {
        std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize) * 4u, 255);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                float sum = 0.0f;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const glm::vec2 p{(x + (sx + 0.5f) / kSamples) / kSize * 2.0f - 1.0f,
                                          1.0f - (y + (sy + 0.5f) / kSamples) / kSize * 2.0f};
                        sum += glm::clamp(alpha(p), 0.0f, 1.0f);
                    }
                }
                rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4u + 3u] =
                    static_cast<uint8_t>(sum * 255.0f / (kSamples * kSamples));
            }
        }
        cache = engine::Renderer::CreateTexture(kSize, kSize, 4, rgba.data());
    }
    return engine::Sprite{
        cache, {0.0f, 0.0f, 1.0f, 1.0f}, {static_cast<float>(kSize), static_cast<float>(kSize)}};
}

/// Distance from p to the segment a-b.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

engine::Sprite ChevronSprite() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        // Two thick rounded strokes meeting at the right.
        const float d = glm::min(SegmentDistance(p, {-0.3f, 0.62f}, {0.32f, 0.0f}),
                                 SegmentDistance(p, {-0.3f, -0.62f}, {0.32f, 0.0f}));
        return d <= 0.17f ? 1.0f : 0.0f;
    });
}

engine::Sprite PadlockSprite() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 q0) {
        // Drawn upright on screen: the texture's first row is the picture's bottom.
        const glm::vec2 p{q0.x, -q0.y};
        // The body, a rounded box with a keyhole, under a ring-shaped shackle.
        const glm::vec2 q = glm::abs(p - glm::vec2(0.0f, -0.3f)) - glm::vec2(0.52f, 0.38f);
        const bool body = glm::length(glm::max(q, glm::vec2(0.0f))) <= 0.14f;
        const bool keyhole = glm::length(p - glm::vec2(0.0f, -0.22f)) <= 0.13f ||
                             (std::abs(p.x) <= 0.05f && p.y <= -0.22f && p.y >= -0.5f);
        const float ring = std::abs(glm::length(p - glm::vec2(0.0f, 0.22f)) - 0.38f);
        const bool shackle = ring <= 0.1f && p.y >= 0.1f;
        return (body && !keyhole) || shackle ? 1.0f : 0.0f;
    });
}

engine::Sprite StandSprite() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        // An oval that fades at its rim, like a spot of light on the floor.
        const float r = glm::length(p);
        return glm::clamp((1.0f - r) * 5.0f, 0.0f, 1.0f);
    });
}

}  // namespace content::shop
