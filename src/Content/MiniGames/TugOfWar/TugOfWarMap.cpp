#include "Content/MiniGames/TugOfWar/TugOfWarMap.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "Content/Scenery/Scenery.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "GameAsset/MiniGames/TugOfWar/FinishLine.h"
#include "GameAsset/Util/TagHelper.h"

namespace content::tugofwar {
namespace {

using engine::GameObject;
using engine::Mesh;
using glm::vec3;
using glm::vec4;
using scenery::Paint;
using scenery::Prop;
using L = ArenaLayout;

struct Meshes {
    std::shared_ptr<Mesh> Cube = Mesh::Box();
    std::shared_ptr<Mesh> Ball = Mesh::Sphere(0.5f, 12, 8, false);
    std::shared_ptr<Mesh> Rod = Mesh::Cylinder(0.5f, 1.0f, 10, false);
    std::shared_ptr<Mesh> Cone = Mesh::Cone(0.5f, 1.0f, 4, false);
};

const Meshes& Shared() {
    static const Meshes meshes;
    return meshes;
}

GameObject* Block(GameObject* parent, const std::string& name, const vec4& color, const vec3& center,
                  const vec3& size, std::string_view tag = TagHelper::UNTAGGED) {
    return scenery::Block(parent, name, Shared().Cube, Paint(color), center, size, vec3(0.0f), tag);
}

/// One side's platform: a tall tower from the pit floor up to y = 0, its top in the team's
/// colour, yellow and black stripes along the pit edge, and railings down both long sides.
void Platform(GameObject* parent, float side, const vec4& top, const vec4& wall) {
    const std::string name = side < 0 ? "MyPlatform" : "RivalPlatform";
    const float length = L::kPlatformEnd - L::kPitHalf;
    const float midZ = side * (L::kPitHalf + 0.5f * length);
    const float height = -L::kPitFloorY;
    GameObject* tower = Block(parent, name, wall, {0.0f, -0.5f * height, midZ},
                              {2.0f * L::kPlatformHalfWidth, height, length}, TagHelper::GROUND);
    // The boards on top, a little lighter along every other plank.
    Prop(tower, "Top", Shared().Cube, Paint(top), {0.0f, 0.5f * height + 0.01f, 0.0f},
         {2.0f * L::kPlatformHalfWidth, 0.02f, length});
    const vec4 plank = glm::mix(top, vec4(1.0f), 0.18f);
    for (float z = 1.0f; z < length; z += 2.0f) {
        Prop(tower, "Plank", Shared().Cube, Paint(plank), {0.0f, 0.5f * height + 0.022f, z - 0.5f * length},
             {2.0f * L::kPlatformHalfWidth, 0.01f, 0.9f});
    }
    // Hazard stripes along the pit edge.
    const float edgeZ = side * (L::kPitHalf + 0.25f);
    const int stripes = 10;
    for (int i = 0; i < stripes; ++i) {
        const float x = -L::kPlatformHalfWidth +
                        (static_cast<float>(i) + 0.5f) * (2.0f * L::kPlatformHalfWidth / stripes);
        Prop(parent, "EdgeStripe", Shared().Cube,
             Paint(i % 2 == 0 ? vec4(1.0f, 0.80f, 0.10f, 1.0f) : vec4(0.12f, 0.12f, 0.16f, 1.0f)),
             {x, 0.035f, edgeZ}, {2.0f * L::kPlatformHalfWidth / stripes, 0.02f, 0.5f});
    }
    // Railings: white posts and a red rail, so nobody walks off the long sides.
    const auto post = Paint({1.0f, 1.0f, 1.0f, 1.0f});
    const auto rail = Paint({0.92f, 0.30f, 0.32f, 1.0f});
    for (float x : {-L::kPlatformHalfWidth + 0.15f, L::kPlatformHalfWidth - 0.15f}) {
        for (float z = L::kPitHalf + 0.6f; z < L::kPlatformEnd; z += 2.4f) {
            Prop(parent, "RailPost", Shared().Rod, post, {x, 0.45f, side * z}, {0.12f, 0.9f, 0.12f});
        }
        Prop(parent, "Rail", Shared().Cube, rail,
             {x, 0.9f, side * (L::kPitHalf + 0.6f + 0.5f * (length - 0.6f))}, {0.1f, 0.1f, length - 0.6f});
    }
}

/// The abyss edge on one side: a trigger turned a quarter round, so its x size is its depth
/// along the rope.
engine::BoxCollider* DeadZone(GameObject* parent, float side, float x) {
    GameObject* zone = GameObject::Create(side < 0 ? "MyDeadZone" : "RivalDeadZone", parent);
    zone->SetTag(std::string(TagHelper::DEAD_ZONE));
    zone->GetTransform().SetLocalPosition({x, 0.0f, side * (L::kPitHalf - 0.5f * L::kDeadZoneDepth)});
    zone->GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize({L::kDeadZoneDepth, 2.0f, 2.0f * L::kPlatformHalfWidth + 1.0f});
    box->SetIsTrigger(true);
    return box;
}

/// A finish line across the rope's path: a painted band with a flag at each end, and above
/// it the trigger the rope's marker crosses.
void FinishLineAt(GameObject* parent, float side, const vec4& color) {
    const bool ally = side < 0;
    const float z = side * L::kFinish;
    Prop(parent, ally ? "AllyLinePaint" : "RivalLinePaint", Shared().Cube, Paint(color), {0.0f, 0.04f, z},
         {2.0f * L::kPlatformHalfWidth, 0.02f, 0.35f});
    for (float x : {-L::kPlatformHalfWidth + 0.3f, L::kPlatformHalfWidth - 0.3f}) {
        Prop(parent, "LinePole", Shared().Rod, Paint({1.0f, 1.0f, 1.0f, 1.0f}), {x, 1.0f, z},
             {0.1f, 2.0f, 0.1f});
        Prop(parent, "LineFlag", Shared().Cube, Paint(color), {x + (x < 0 ? 0.3f : -0.3f), 1.75f, z},
             {0.55f, 0.4f, 0.04f});
    }
    GameObject* line = GameObject::Create(ally ? "AllyFinishLine" : "RivalFinishLine", parent);
    line->GetTransform().SetLocalPosition({0.0f, L::kRopeHeight, z});
    auto* trigger = line->AddComponent<engine::BoxCollider>();
    trigger->SetSize({2.0f * L::kPlatformHalfWidth, 3.0f, 0.2f});
    trigger->SetIsTrigger(true);
    line->AddComponent<MiniGame::TugOfWar::FinishLine>()->SetIsAllyFinishLine(ally);
}

/// Strings of triangular pennants high above the arena.
void Pennants(GameObject* parent) {
    const vec4 colors[] = {{1.0f, 0.42f, 0.55f, 1.0f},
                           {0.30f, 0.78f, 0.95f, 1.0f},
                           {1.0f, 0.82f, 0.25f, 1.0f},
                           {0.50f, 0.85f, 0.45f, 1.0f}};
    int n = 0;
    for (float z = 0.0f; z <= 16.0f; z += 8.0f) {
        Prop(parent, "PennantCord", Shared().Rod, Paint({0.95f, 0.95f, 0.95f, 1.0f}), {0.0f, 6.0f, z},
             {0.03f, 2.0f * L::kPlatformHalfWidth + 6.0f, 0.03f}, {0.0f, 0.0f, 90.0f});
        for (float x = -5.5f; x <= 5.5f; x += 1.0f, ++n) {
            Prop(parent, "Pennant", Shared().Cone, Paint(colors[n % 4]), {x, 5.7f, z}, {0.5f, 0.6f, 0.08f},
                 {180.0f, 0.0f, 0.0f});
        }
    }
}

}  // namespace

engine::BoxCollider* BuildArena(GameObject* parent, float playerX) {
    GameObject* arena = GameObject::Create("Arena", parent);
    Platform(arena, -1.0f, {0.45f, 0.70f, 0.98f, 1.0f}, {0.30f, 0.42f, 0.70f, 1.0f});
    Platform(arena, 1.0f, {0.98f, 0.55f, 0.50f, 1.0f}, {0.66f, 0.33f, 0.38f, 1.0f});

    // The pit's floor, far below: the surface a falling chicken lands on.
    Block(arena, "PitFloor", {0.20f, 0.16f, 0.32f, 1.0f}, {0.0f, L::kPitFloorY - 0.5f, 0.0f},
          {60.0f, 1.0f, 80.0f}, TagHelper::NON_WALKABLE);
    // Soft cushions down there, so the fall looks more silly than grim.
    const vec4 cushion[] = {{0.55f, 0.40f, 0.80f, 1.0f}, {0.40f, 0.55f, 0.85f, 1.0f}};
    int c = 0;
    for (float x = -2.2f; x <= 2.2f; x += 2.2f) {
        for (float z = -1.4f; z <= 1.4f; z += 1.4f, ++c) {
            Prop(arena, "Cushion", Shared().Ball, Paint(cushion[c % 2]), {x, L::kPitFloorY + 0.1f, z},
                 {1.9f, 0.35f, 1.2f});
        }
    }
    // The yard around the towers: a low pastel wall with the evening sky above it.
    const vec4 wall{0.96f, 0.78f, 0.86f, 1.0f};
    const vec4 coping{1.0f, 0.92f, 0.95f, 1.0f};
    Block(arena, "WallFar", wall, {0.0f, -4.0f, 34.0f}, {70.0f, 10.0f, 1.0f});
    Prop(arena, "WallFarCoping", Shared().Cube, Paint(coping), {0.0f, 1.1f, 34.0f}, {70.0f, 0.3f, 1.4f});
    for (float x : {-24.0f, 24.0f}) {
        Block(arena, "WallSide", {0.88f, 0.78f, 0.96f, 1.0f}, {x, -5.0f, 0.0f}, {1.0f, 8.0f, 70.0f});
        Prop(arena, "WallSideCoping", Shared().Cube, Paint(coping), {x, -0.85f, 0.0f}, {1.4f, 0.3f, 70.0f});
    }
    Pennants(arena);

    engine::BoxCollider* mine = DeadZone(arena, -1.0f, playerX);
    DeadZone(arena, 1.0f, 0.0f);
    FinishLineAt(arena, -1.0f, {0.25f, 0.85f, 0.40f, 1.0f});
    FinishLineAt(arena, 1.0f, {0.95f, 0.25f, 0.25f, 1.0f});
    return mine;
}

}  // namespace content::tugofwar
