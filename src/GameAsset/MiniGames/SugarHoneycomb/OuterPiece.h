// One outer piece of a candy: on a good tap it cracks loose a little along its break
// direction, and when the shape is freed it flies away and disappears.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Component.h"

namespace MiniGame::SugarHoneycomb {

class OuterPiece : public engine::Component {
public:
    static constexpr float kBreakTime = 0.5f;
    static constexpr float kRemoveDistance = 15.0f;
    static constexpr float kRemoveTime = 1.0f;

    /// Editor field: where the piece moves away to; zero leaves it in place.
    void SetBreakDir(const glm::vec3& direction) { _breakDir = direction; }
    const glm::vec3& BreakDir() const { return _breakDir; }

    /// Moves the piece one unit along its break direction over 0.5 s.
    void BreakPiece();
    /// Moves it 15 units along its break direction over 1 s, then deactivates it.
    void RemovePiece();

private:
    glm::vec3 Unit() const;
    glm::vec3 _breakDir{0.0f};
};

/// One group of outer pieces, broken off together by one good tap.
struct HoneycombOuterPieces {
    std::vector<OuterPiece*> Pieces;
};

}  // namespace MiniGame::SugarHoneycomb
