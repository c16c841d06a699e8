/*
 * Paints the UI kit's basic pictures from formulas. Most shapes are signed distances in pixels,
 * turned into soft-edged alpha by Cover and written to a texture by Make. CoverageSprite is the
 * other path: it averages a caller's own alpha function over several samples per pixel. In both,
 * the texture id lives outside the painting code and must persist between calls for the picture to
 * be reused.
 */
#include "Content/UI/Kit/KitSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace content::ui {
namespace {

using Shader = std::function<glm::vec4(glm::vec2 p, glm::vec2 half)>;

/// Coverage of a shape whose signed distance (negative inside) is d, antialiased over a pixel.
float Cover(float d) {
    // The edge itself gets half coverage: a distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5
    // or more gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// The first term measures outside the box and the second inside it. With half 63 and radius 40,
// the point (63, 0) gives q = (40, -23) and a distance of 40 + 0 - 40 = 0, right on the edge,
// while the centre gives -63. The radius must not exceed the smaller half size.
float RoundBoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

struct Cached {
    engine::TextureId Id = 0;
};

/// Paints a square texture once per renderer; p is centred, y up.
engine::Sprite Make(Cached& cache, int size, float border, const Shader& shade) {
    // The painter captures by reference, the shader included, so it may only run during this call.
    engine::Renderer::PaintedTexture(cache.Id, size, size, [&] {
        std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4u, 0);
        const glm::vec2 half(static_cast<float>(size) * 0.5f);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Samples the pixel's centre and flips y, so row 0 is the top: for size 128 its y
                // is 64 - 0.5 = 63.5.
                const glm::vec2 p{static_cast<float>(x) + 0.5f - half.x,
                                  half.y - (static_cast<float>(y) + 0.5f)};
                // Clamping keeps the rounded value within 0 to 255, so the cast to a byte cannot
                // wrap.
                const glm::vec4 c = glm::clamp(shade(p, half), glm::vec4(0.0f), glm::vec4(1.0f));
                uint8_t* out =
                    &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4u];
                for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::lround(c[i] * 255.0f));
            }
        }
        return rgba;
    });
    const float s = static_cast<float>(size);
    return engine::Sprite{cache.Id, {0.0f, 0.0f, 1.0f, 1.0f}, {s, s}, glm::vec4(border)};
}

}  // namespace

engine::Sprite RoundedSprite() {
    static Cached cache;
    // The corner curve ends 41 pixels in, 1 of margin plus 40 of radius. The border of 48 must
    // stay larger than that, so that only straight edges lie between the borders.
    return Make(cache, 128, 48.0f, [](glm::vec2 p, glm::vec2 half) {
        return glm::vec4(1.0f, 1.0f, 1.0f, Cover(RoundBoxDistance(p, half - 1.0f, 40.0f)));
    });
}

engine::Sprite CircleSprite() {
    static Cached cache;
    return Make(cache, 128, 0.0f, [](glm::vec2 p, glm::vec2 half) {
        // The radius stops one pixel short of the texture's edge, which leaves room for the soft
        // rim.
        return glm::vec4(1.0f, 1.0f, 1.0f, Cover(glm::length(p) - (half.x - 1.0f)));
    });
}

engine::Sprite ShadowSprite() {
    static Cached cache;
    return Make(cache, 128, 56.0f, [](glm::vec2 p, glm::vec2 half) {
        // A rounded box blurred over 16 pixels: a smooth ramp of its distance.
        const float d = RoundBoxDistance(p, half - 17.0f, 40.0f);
        // The ramp runs from 1 at 8 pixels inside the box to 0 at 8 outside. The box is inset by
        // 17, so the shadow has faded out before the texture ends. The next line eases both ends
        // of the ramp.
        const float a = std::clamp(0.5f - d / 16.0f, 0.0f, 1.0f);
        return glm::vec4(0.0f, 0.0f, 0.0f, a * a * (3.0f - 2.0f * a));
    });
}

engine::Sprite CoinSprite() {
    static Cached cache;
    return Make(cache, 128, 0.0f, [](glm::vec2 p, glm::vec2 half) {
        const float r = half.x - 2.0f;
        const float d = glm::length(p);
        const glm::vec3 rim{0.86f, 0.55f, 0.06f};
        const glm::vec3 face{1.00f, 0.80f, 0.16f};
        const glm::vec3 shine{1.00f, 0.95f, 0.62f};
        // Layers are mixed from the bottom up, with sizes as fractions of the radius so the coin
        // scales as one. At r = 62 the face ends at about 48 and leaves the rim outside it.
        glm::vec3 c = glm::mix(rim, face, Cover(d - r * 0.78f));
        // An inner ring and a highlight on the upper left read as an embossed coin.
        c = glm::mix(c, rim, 0.55f * Cover(std::abs(d - r * 0.56f) - r * 0.05f));
        c = glm::mix(c, shine, 0.8f * Cover(glm::length(p - glm::vec2(-r * 0.32f, r * 0.32f)) - r * 0.16f));
        // Beyond the edge the colour is still the rim's, so the soft outline blends without a dark
        // fringe.
        return glm::vec4(c, Cover(d - r));
    });
}

// The caller owns the id and needs a separate, lasting one for each shape. The function receives
// points from -1 to 1 with y up and may return partial alpha, which is clamped for each sample
// before averaging.
engine::Sprite CoverageSprite(engine::TextureId& cache, const std::function<float(glm::vec2)>& alpha) {
    constexpr int kSize = 128;
    constexpr int kSamples = 4;  // per axis
    engine::Renderer::PaintedTexture(cache, kSize, kSize, [&] {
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
                // Only alpha is written, the colour stays white. The cast cuts off the fraction,
                // so an average of 0.5 is stored as 127.
                rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4u + 3u] =
                    static_cast<uint8_t>(sum * 255.0f / (kSamples * kSamples));
            }
        }
        return rgba;
    });
    return engine::Sprite{
        cache, {0.0f, 0.0f, 1.0f, 1.0f}, {static_cast<float>(kSize), static_cast<float>(kSize)}};
}

}  // namespace content::ui
