/*
 * Paints the two stars and the crossed-out Wi-Fi fan from formulas, with no image files. Each
 * public function pairs a shader, which gives the colour of one point, with a static texture id of
 * its own, and Rasterize turns the shader into pixels through the renderer's PaintedTexture. Both
 * stars go through Star, which colours a point by the depth that StarInside measures.
 */
#include "Content/UI/Rating/ServiceSprites.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace content::services {
namespace {

constexpr int kSize = 128;
// Makes 4 * 4 = 16 samples a pixel, so painting one picture calls its shader 128 * 128 * 16 =
// 262144 times.
constexpr int kSamples = 4;  // per axis, for smooth edges

using Shader = std::function<glm::vec4(glm::vec2)>;  // p in -1..1, y up; straight RGBA

// The id comes by reference because PaintedTexture works on the caller's variable, and the sprite
// below reads it afterwards. Two pictures must not share one id.
engine::Sprite Rasterize(engine::TextureId& cache, const Shader& shade) {
    engine::Renderer::PaintedTexture(cache, kSize, kSize, [&] {
        std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize) * 4u, 0);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                glm::vec3 colour{0.0f};
                float alpha = 0.0f;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Each sample sits in the middle of its quarter of the pixel: the first of
                        // pixel 0 gives x = 0.125 / 128 * 2 - 1, about -0.998. Rows count
                        // downwards while p.y points up, hence the flipped sign for y.
                        const glm::vec2 p{(x + (sx + 0.5f) / kSamples) / kSize * 2.0f - 1.0f,
                                          1.0f - (y + (sy + 0.5f) / kSamples) / kSize * 2.0f};
                        const glm::vec4 c = glm::clamp(shade(p), glm::vec4(0.0f), glm::vec4(1.0f));
                        // Weighting by alpha keeps clear samples from darkening the edges. With 4
                        // of 16 samples opaque red, the sum 4 divided by alpha 4 is still full
                        // red, and the stored alpha is 63.
                        colour += glm::vec3(c) * c.a;
                        alpha += c.a;
                    }
                }
                const size_t at = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4u;
                // A pixel with no coverage has no colour to average; white stands in and the
                // division by zero is avoided.
                const glm::vec3 straight = alpha > 0.0f ? colour / alpha : glm::vec3(1.0f);
                rgba[at + 0] = static_cast<uint8_t>(straight.r * 255.0f);
                rgba[at + 1] = static_cast<uint8_t>(straight.g * 255.0f);
                rgba[at + 2] = static_cast<uint8_t>(straight.b * 255.0f);
                rgba[at + 3] = static_cast<uint8_t>(alpha * 255.0f / (kSamples * kSamples));
            }
        }
        return rgba;
    });
    return engine::Sprite{
        cache, {0.0f, 0.0f, 1.0f, 1.0f}, {static_cast<float>(kSize), static_cast<float>(kSize)}};
}

/// How far inside a five-pointed star p lies (positive inside), outer radius `r`, a point up.
float StarInside(glm::vec2 p, float r) {
    const float half = glm::pi<float>() / 5.0f;  // from a point to the next valley
    // With x first, atan2 measures from straight up. The added full turn keeps the angle positive,
    // since fmod keeps the sign of its input.
    const float angle = std::atan2(p.x, p.y) + glm::two_pi<float>();
    // Folds the whole star onto one half-point: 0 degrees gives 0, 36 gives 36 and 72 gives 0
    // again, so a single edge serves all ten.
    const float phi = std::abs(std::fmod(angle + half, 2.0f * half) - half);  // 0 at a point
    // Where the ray at phi meets the edge from the point (r, 0) to the valley.
    const glm::vec2 point{r, 0.0f};
    const glm::vec2 valley = r * 0.45f * glm::vec2(std::cos(half), std::sin(half));
    const glm::vec2 edge = valley - point;
    const glm::vec2 dir{std::cos(phi), std::sin(phi)};
    const auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
    // The quotient is the distance from the centre to the edge along the ray, which at phi = 0 is
    // r itself. The result is thus measured along the ray, not square to the edge.
    return cross(point, edge) / cross(dir, edge) - glm::length(p);
}

glm::vec4 Star(glm::vec2 p, glm::vec3 face, glm::vec3 rim, glm::vec3 shine) {
    // The offset moves the star down by 0.04, which puts its top point at 0.92.
    const float d = StarInside(p + glm::vec2(0.0f, 0.04f), 0.96f);
    if (d < 0.0f) return glm::vec4(0.0f);
    if (d < 0.09f) return glm::vec4(rim, 1.0f);
    // A soft light from the top left.
    const float light = glm::clamp(0.5f + 0.6f * (p.y - p.x) * 0.5f, 0.0f, 1.0f);
    return glm::vec4(glm::mix(face, shine, light * 0.6f), 1.0f);
}

}  // namespace

engine::Sprite GoldStarSprite() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        return Star(p, {1.0f, 0.76f, 0.12f}, {0.80f, 0.42f, 0.05f}, {1.0f, 0.95f, 0.55f});
    });
}

engine::Sprite SilverStarSprite() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        return Star(p, {0.74f, 0.77f, 0.84f}, {0.47f, 0.50f, 0.60f}, {0.93f, 0.95f, 0.98f});
    });
}

engine::Sprite NoWifiSprite() {
    static engine::TextureId texture = 0;
    return Rasterize(texture, [](glm::vec2 p) {
        const glm::vec3 ink{0.22f, 0.58f, 0.98f};
        const glm::vec3 red{0.93f, 0.30f, 0.28f};
        // The slash, over the fan.
        const glm::vec2 a{-0.78f, 0.78f}, b{0.78f, -0.70f};
        const glm::vec2 ab = b - a;
        const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        const float slash = glm::length(p - (a + ab * t));
        // Tested before the fan, so the slash covers it; the white band from 0.09 to 0.15 then
        // separates the two.
        if (slash < 0.09f) return glm::vec4(red, 1.0f);
        if (slash < 0.15f) return glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
        const glm::vec2 q = p - glm::vec2(0.0f, -0.62f);
        const float r = glm::length(q);
        if (r < 0.14f) return glm::vec4(ink, 1.0f);
        // Three arcs opening upwards, within 45 degrees of the vertical.
        if (q.y <= 0.0f || std::abs(std::atan2(q.x, q.y)) > glm::quarter_pi<float>()) return glm::vec4(0.0f);
        // Each arc is 0.2 thick with gaps of 0.18: 0.32 to 0.52, 0.70 to 0.90 and 1.08 to 1.28.
        // The centre lies at y = -0.62, so the largest tops out at 0.66.
        for (float arc : {0.42f, 0.80f, 1.18f}) {
            if (std::abs(r - arc) < 0.1f) return glm::vec4(ink, 1.0f);
        }
        return glm::vec4(0.0f);
    });
}

}  // namespace content::services
