#include "Content/UI/Result/ResultSprites.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace content::result {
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

float Angle(glm::vec2 p) {
    return std::atan2(p.y, p.x);
}

bool InEllipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    const glm::vec2 d = (p - centre) / radii;
    return glm::dot(d, d) <= 1.0f;
}

}  // namespace

engine::Sprite RaysSprite() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        const float r = glm::length(p);
        if (r > 1.0f) return 0.0f;
        // Twelve wedges that fade outwards, over a soft core.
        const float wedge = std::cos(Angle(p) * 12.0f) > 0.35f ? 1.0f : 0.0f;
        const float core = glm::clamp(1.0f - r / 0.45f, 0.0f, 1.0f);
        return glm::max(wedge * (1.0f - r), core);
    });
}

engine::Sprite GearSprite() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        const float r = glm::length(p);
        const float tooth = std::cos(Angle(p) * 8.0f) > 0.2f ? 0.92f : 0.72f;
        return (r <= tooth && r >= 0.32f) ? 1.0f : 0.0f;
    });
}

engine::Sprite AdPlaySprite() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        // A rounded frame with a play triangle cut out of it.
        const glm::vec2 q = glm::abs(p) - glm::vec2(0.72f, 0.56f);
        const float frame = glm::length(glm::max(q, glm::vec2(0.0f))) <= 0.22f ? 1.0f : 0.0f;
        const bool triangle = p.x >= -0.28f && p.x <= 0.42f && std::abs(p.y) <= (0.42f - p.x) * 0.55f;
        return triangle ? 0.0f : frame;
    });
}

engine::Sprite SilhouetteSprite() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        const bool body = InEllipse(p, {0.0f, -0.25f}, {0.62f, 0.55f});
        const bool head = InEllipse(p, {0.12f, 0.42f}, {0.33f, 0.33f});
        const bool comb = InEllipse(p, {0.1f, 0.82f}, {0.16f, 0.12f});
        const bool tail = InEllipse(p, {-0.62f, 0.02f}, {0.18f, 0.3f});
        return body || head || comb || tail ? 1.0f : 0.0f;
    });
}

}  // namespace content::result
