/*
 * Draws white shapes from small functions that give the coverage, 0 to 1, at a point p, with the
 * origin in the middle and y up. Each sprite function has its own static texture id, which lasts
 * between calls and must not be shared, or two shapes would claim one texture.
 */
#include "Content/UI/Result/ResultSprites.h"

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "Content/UI/Kit/KitSprites.h"

namespace content::result {
namespace {

float Angle(glm::vec2 p) {
    return std::atan2(p.y, p.x);
}

bool InEllipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    // Dividing by the radii turns the ellipse into a unit circle, so neither radius may be zero.
    const glm::vec2 d = (p - centre) / radii;
    return glm::dot(d, d) <= 1.0f;
}

}  // namespace

engine::Sprite RaysSprite() {
    static engine::TextureId texture = 0;
    return ui::CoverageSprite(texture, [](glm::vec2 p) {
        const float r = glm::length(p);
        if (r > 1.0f) return 0.0f;
        // Twelve wedges that fade outwards, over a soft core.
        const float wedge = std::cos(Angle(p) * 12.0f) > 0.35f ? 1.0f : 0.0f;
        // The core falls from 1 at the centre to 0 at r = 0.45. Past that, the gaps between wedges
        // are empty.
        const float core = glm::clamp(1.0f - r / 0.45f, 0.0f, 1.0f);
        return glm::max(wedge * (1.0f - r), core);
    });
}

engine::Sprite GearSprite() {
    static engine::TextureId texture = 0;
    return ui::CoverageSprite(texture, [](glm::vec2 p) {
        const float r = glm::length(p);
        // The cosine peaks eight times per turn, giving eight teeth out to 0.92 with gaps cut back
        // to 0.72.
        const float tooth = std::cos(Angle(p) * 8.0f) > 0.2f ? 0.92f : 0.72f;
        return (r <= tooth && r >= 0.32f) ? 1.0f : 0.0f;
    });
}

engine::Sprite AdPlaySprite() {
    static engine::TextureId texture = 0;
    return ui::CoverageSprite(texture, [](glm::vec2 p) {
        // A rounded frame with a play triangle cut out of it.
        const glm::vec2 q = glm::abs(p) - glm::vec2(0.72f, 0.56f);
        const float frame = glm::length(glm::max(q, glm::vec2(0.0f))) <= 0.22f ? 1.0f : 0.0f;
        // The triangle is 0.385 high either side of the axis at its left edge and narrows to a
        // point at x = 0.42.
        const bool triangle = p.x >= -0.28f && p.x <= 0.42f && std::abs(p.y) <= (0.42f - p.x) * 0.55f;
        return triangle ? 0.0f : frame;
    });
}

engine::Sprite SilhouetteSprite() {
    static engine::TextureId texture = 0;
    return ui::CoverageSprite(texture, [](glm::vec2 p) {
        const bool body = InEllipse(p, {0.0f, -0.25f}, {0.62f, 0.55f});
        const bool head = InEllipse(p, {0.12f, 0.42f}, {0.33f, 0.33f});
        const bool comb = InEllipse(p, {0.1f, 0.82f}, {0.16f, 0.12f});
        const bool tail = InEllipse(p, {-0.62f, 0.02f}, {0.18f, 0.3f});
        return body || head || comb || tail ? 1.0f : 0.0f;
    });
}

}  // namespace content::result
