// What a UI element is told about one finger: where it is, where it went down, how far it
// moved since the last event. Positions are screen pixels, origin bottom-left.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    int FingerId = 0;
    glm::vec2 Position{0.0f};
    glm::vec2 PressPosition{0.0f};
    glm::vec2 Delta{0.0f};
    bool Dragging = false;
    /// The object the press first landed on (the raycast target, not the handler).
    GameObject* PressTarget = nullptr;
};

}  // namespace engine
