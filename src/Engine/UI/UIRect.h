// An axis-aligned rectangle in screen pixels (origin bottom-left), the unit of UI layout,
// hit testing and clipping.
#pragma once

#include <glm/glm.hpp>

#include <algorithm>

namespace engine {

struct UIRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    /// Edges count as inside, so a tap on a shared border still lands somewhere.
    bool Contains(glm::vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    UIRect Intersect(const UIRect& o) const {
        UIRect r{glm::max(Min, o.Min), glm::min(Max, o.Max)};
        r.Max = glm::max(r.Max, r.Min);
        return r;
    }
    bool operator==(const UIRect&) const = default;
};

}  // namespace engine
