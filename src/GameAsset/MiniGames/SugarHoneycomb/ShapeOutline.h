// The outline pressed into a candy: the closed path of points, in the outline object's own
// space, that the needle cuts along. Point 0 is where the needle starts.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Component.h"

namespace MiniGame::SugarHoneycomb {

class ShapeOutline : public engine::Component {
public:
    /// Editor field: the path's points (x, y) in local space; the last joins back to the first.
    void SetPoints(std::vector<glm::vec2> points) { _points = std::move(points); }
    const std::vector<glm::vec2>& Points() const { return _points; }

private:
    std::vector<glm::vec2> _points;
};

}  // namespace MiniGame::SugarHoneycomb
