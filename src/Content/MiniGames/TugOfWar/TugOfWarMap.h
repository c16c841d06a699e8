// The arena of tug of war, built as an editor would lay it out: two raised platforms along z
// either side of a deep pit, the player's side at -z; hazard-striped edges with a dead zone
// (a trigger tagged "Dead Zone") on each; the two finish lines across the rope's path; the
// pit's floor ("Non Walkable") far below; railings, pennants and the hall around them.
#pragma once

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace content::tugofwar {

/// Where things stand (world units; the rope runs along z over x = 0, platform tops at y = 0).
struct ArenaLayout {
    static constexpr float kPitHalf = 3.5f;       // the pit spans |z| < kPitHalf
    static constexpr float kPlatformEnd = 22.0f;  // the far end of each platform (|z|)
    static constexpr float kPlatformHalfWidth = 3.0f;
    static constexpr float kPitFloorY = -7.0f;   // the top of the pit's floor
    static constexpr float kFrontGap = 3.0f;     // from the pit edge to a team's first member
    static constexpr float kSpacing = 1.4f;      // between two members of a team
    static constexpr float kSideOffset = 0.45f;  // members stand either side of the rope
    static constexpr float kRopeHeight = 0.62f;
    static constexpr float kFinish = 4.8f;  // the finish lines, either side of the centre
    static constexpr float kDeadZoneDepth = 0.6f;
    static constexpr float kRadius = 0.35f;  // a character's capsule
    static constexpr int kMyTeam = 5;
    static constexpr int kRivalTeam = 6;
    static constexpr int kPlayerIndex = 1;  // second in line behind the front member
};

/// Platforms, pit, edges, lines and scenery under parent. Returns the dead zone on the
/// player's side, centred across the rope at playerX (the info panel measures from it).
engine::BoxCollider* BuildArena(engine::GameObject* parent, float playerX);

}  // namespace content::tugofwar
