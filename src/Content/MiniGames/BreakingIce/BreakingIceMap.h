// The ice floor of breaking ice: an 8 × 8 grid of ice cubes with their drop patterns (rows,
// columns, rings, a checkerboard, a cross, clusters), the flat ground that bridges their
// seams, the snowbank round it, the dark water with its splashes and the dead zone below,
// and the templates the floor makes at run time (a hole's restrict zone, one splash).
#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace MiniGame::BreakingIce {
class MapController;
}

namespace content::breakingice {

struct FloorLayout {
    static constexpr int kSize = 8;
    static constexpr float kSpacing = 2.0f;
    static constexpr float kCubeWidth = 1.9f;
    static constexpr float kCubeHeight = 1.0f;
    /// Height of the top of the ice.
    static constexpr float kTop = 0.0f;
    static constexpr float kWaterY = -2.5f;
    static constexpr float kHalf = 0.5f * kSize * kSpacing;

    /// The centre of the cube in the row (along z) and column (along x).
    static glm::vec3 CubeCentre(int row, int column) {
        return {(static_cast<float>(column) - 0.5f * (kSize - 1)) * kSpacing, kTop - 0.5f * kCubeHeight,
                (static_cast<float>(row) - 0.5f * (kSize - 1)) * kSpacing};
    }
};

inline constexpr const char* kRestrictZoneTemplate = "BreakingIce_RestrictZone";
inline constexpr const char* kSplashTemplate = "BreakingIce_WaterSplash";

/// Registers the restrict zone and the splash templates (idempotent).
void RegisterFloorTemplates();

/// Builds the floor, the water and the dead zone under parent; returns the floor's map
/// controller, timed and filled with its cubes and patterns.
MiniGame::BreakingIce::MapController* BuildFloor(engine::GameObject* parent, bool presentation);

}  // namespace content::breakingice
