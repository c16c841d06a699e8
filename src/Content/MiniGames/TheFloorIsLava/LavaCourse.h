// The course of the floor is lava, built as an editor would lay it out: rows of platforms
// of several heights with gaps between them over a glowing lava lake, the start platform,
// the finish area with its gate, finish line and place lamps, the waypoint graph the bots
// follow (jump markers at every edge), and the support bridges, inactive until called.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
}
namespace MiniGame::TheFloorIsLava {
class MapController;
}

namespace content::lava {

struct CourseLayout {
    static constexpr float kLavaTop = -0.8f;
    static constexpr float kStartBackZ = -7.0f;
    static constexpr float kFinishLineZ = 40.0f;
    static constexpr float kEndZ = 45.0f;
};

/// The course under parent; returns its map (bridges and start waypoints set).
MiniGame::TheFloorIsLava::MapController* BuildCourse(engine::GameObject* parent, int places);

/// Where the characters stand at the start: the player's spot first, then the bots'.
std::vector<glm::vec3> StartSpots(int bots);

}  // namespace content::lava
