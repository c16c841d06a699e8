#include "Content/UI/Shop/ShopSprites.h"

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

#include "Content/UI/Kit/KitSprites.h"

namespace content::shop {
namespace {

/// Distance from p to the segment a-b.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

engine::Sprite ChevronSprite() {
    static engine::TextureId texture = 0;
    return ui::CoverageSprite(texture, [](glm::vec2 p) {
        // Two thick rounded strokes meeting at the right.
        const float d = glm::min(SegmentDistance(p, {-0.3f, 0.62f}, {0.32f, 0.0f}),
                                 SegmentDistance(p, {-0.3f, -0.62f}, {0.32f, 0.0f}));
        return d <= 0.17f ? 1.0f : 0.0f;
    });
}

engine::Sprite PadlockSprite() {
    static engine::TextureId texture = 0;
    return ui::CoverageSprite(texture, [](glm::vec2 q0) {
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
    return ui::CoverageSprite(texture, [](glm::vec2 p) {
        // An oval that fades at its rim, like a spot of light on the floor.
        const float r = glm::length(p);
        return glm::clamp((1.0f - r) * 5.0f, 0.0f, 1.0f);
    });
}

}  // namespace content::shop
