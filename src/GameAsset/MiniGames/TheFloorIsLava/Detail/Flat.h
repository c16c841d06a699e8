// The ground-plane direction the bots and the autoplayer steer by.
#pragma once

#include <glm/glm.hpp>

namespace MiniGame::TheFloorIsLava::Detail {

/// The difference projected on the ground plane and normalized; zero when it is 1e-5 long or less.
inline glm::vec3 HorizontalDirection(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 flat{to.x - from.x, 0.0f, to.z - from.z};
    const float length = glm::length(flat);
    return length > 1e-5f ? flat / length : glm::vec3(0.0f);
}

}  // namespace MiniGame::TheFloorIsLava::Detail
