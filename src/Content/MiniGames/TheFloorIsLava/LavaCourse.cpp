#include "Content/MiniGames/TheFloorIsLava/LavaCourse.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "Content/MiniGames/TheFloorIsLava/LavaSplash.h"
#include "Content/MiniGames/TheFloorIsLava/LavaSurface.h"
#include "Content/MiniGames/TheFloorIsLava/PlaceBoard.h"
#include "Content/Scenery/Scenery.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/TheFloorIsLava/DeadZone.h"
#include "GameAsset/MiniGames/TheFloorIsLava/FinishLine.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MapController.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MoveDirection.h"
#include "GameAsset/MiniGames/TheFloorIsLava/SupportBridge.h"
#include "GameAsset/Util/TagHelper.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace content::lava {
namespace {

using engine::GameObject;
using engine::Mesh;
using glm::vec3;
using glm::vec4;
using MiniGame::TheFloorIsLava::MapController;
using MiniGame::TheFloorIsLava::MoveDirection;
using scenery::Paint;
using scenery::Prop;

struct Meshes {
    std::shared_ptr<Mesh> Cube = Mesh::Box();
    std::shared_ptr<Mesh> Slab = Mesh::RoundedBox(glm::vec3(1.0f), 0.08f);
    std::shared_ptr<Mesh> Ball = Mesh::Sphere(0.5f, 12, 8, false);
    std::shared_ptr<Mesh> Rod = Mesh::Cylinder(0.5f, 1.0f, 10, false);
    std::shared_ptr<Mesh> Cone = Mesh::Cone(0.5f, 1.0f, 10, false);
};

const Meshes& Shared() {
    static const Meshes meshes;
    return meshes;
}

// ---- The layout ----

/// One platform: its centre across the course, its width, and its top's height.
struct Lane {
    float X;
    float Width;
    float Top;
};

/// A row of platforms between two depths along the course (+z).
struct Row {
    float Z0;
    float Z1;
    std::vector<Lane> Lanes;
};

/// Start, eight rows of stepping stones of several heights, and the finish area. The gaps
/// between rows are 0.9 deep and no step up is higher than 0.3: a running jump clears them
/// with room to spare, a jump taken late or short does not.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {CourseLayout::kStartBackZ, 1.0f, {{0.0f, 10.0f, 0.0f}}},
        {1.9f, 4.5f, {{-3.0f, 2.2f, 0.3f}, {0.0f, 2.2f, 0.0f}, {3.0f, 2.2f, 0.3f}}},
        {5.4f, 9.6f, {{-1.6f, 2.4f, 0.2f}, {1.6f, 2.4f, 0.4f}}},
        {10.5f, 14.5f, {{0.0f, 3.2f, 0.5f}}},
        {15.4f, 17.6f, {{-2.3f, 1.8f, 0.3f}, {0.0f, 1.8f, 0.8f}, {2.3f, 1.8f, 0.3f}}},
        {18.5f, 23.0f, {{-1.4f, 2.2f, 0.5f}, {1.4f, 2.2f, 0.5f}}},
        {23.9f, 26.1f, {{-2.6f, 1.8f, 0.3f}, {0.0f, 1.8f, 0.2f}, {2.6f, 1.8f, 0.3f}}},
        {27.0f, 31.0f, {{-1.3f, 2.2f, 0.45f}, {1.3f, 2.2f, 0.45f}}},
        {31.9f, 35.5f, {{0.0f, 3.0f, 0.7f}}},
        {36.4f, CourseLayout::kEndZ, {{0.0f, 11.0f, 0.4f}}},
    };
    return rows;
}

/// Rows' platforms further apart across than this are not linked: the jump would be too long.
constexpr float kMaxSideStep = 3.3f;
constexpr float kWaypointInset = 0.5f;      // how far inside a platform's sides a waypoint may lie
constexpr float kEdgeWaypointBack = 0.15f;  // an edge waypoint sits this far short of the edge
constexpr float kEntryWaypointIn = 0.6f;    // a landing waypoint sits this far onto the platform

const vec4 kRock{0.36f, 0.30f, 0.30f, 1.0f};
const vec4 kStone{0.80f, 0.74f, 0.66f, 1.0f};
const vec4 kMarker{1.0f, 0.86f, 0.18f, 1.0f};
const vec4 kWood{0.72f, 0.50f, 0.28f, 1.0f};

float Clamp(float x, const Lane& lane) {
    const float half = 0.5f * lane.Width - kWaypointInset;
    return std::clamp(x, lane.X - half, lane.X + half);
}

// ---- Pieces ----

/// A platform: a dark rock pillar rising out of the lava with a pale stone top to stand on.
/// Only the top is solid, and it is the one ground there: a chicken that misses it slides
/// down the rock into the lava rather than landing on the rock's face.
void Platform(GameObject* parent, const std::string& name, const Row& row, const Lane& lane) {
    const float depth = row.Z1 - row.Z0;
    const float midZ = 0.5f * (row.Z0 + row.Z1);
    const float bottom = CourseLayout::kLavaTop - 1.5f;
    const float slab = 0.5f;
    GameObject* top =
        scenery::Block(parent, name, Shared().Slab, Paint(kStone), {lane.X, lane.Top - 0.5f * slab, midZ},
                       {lane.Width, slab, depth}, vec3(0.0f), TagHelper::GROUND);
    Prop(top, "Rock", Shared().Cube, Paint(kRock), {0.0f, 0.5f * (bottom - lane.Top), 0.0f},
         {lane.Width - 0.1f, lane.Top - bottom - slab, depth - 0.1f});
    // A glowing rim where the rock meets the lava.
    Prop(parent, name + "Glow", Shared().Cube, Paint({1.0f, 0.45f, 0.1f, 1.0f}, {1.0f, 0.35f, 0.05f}),
         {lane.X, CourseLayout::kLavaTop + 0.05f, midZ}, {lane.Width + 0.25f, 0.1f, depth + 0.25f});
}

MoveDirection* Waypoint(GameObject* parent, const std::string& name, const vec3& at, bool marked) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetTag(std::string(TagHelper::TARGET));
    // Clear of the stone it stands on: a trigger resting on the ground would be tested
    // against it every physics step.
    object->GetTransform().SetLocalPosition(at + vec3(0.0f, 0.85f, 0.0f));
    auto* trigger = object->AddComponent<engine::BoxCollider>();
    trigger->SetSize({0.6f, 1.5f, 0.6f});
    trigger->SetIsTrigger(true);
    if (marked) {
        // A yellow ring with a red heart on the ground at the edge: jump from here.
        Prop(object, "MarkerRing", Shared().Rod, Paint(kMarker, {0.45f, 0.35f, 0.0f}), {0.0f, -0.84f, 0.0f},
             {0.62f, 0.02f, 0.62f});
        Prop(object, "MarkerHeart", Shared().Rod, Paint({0.95f, 0.25f, 0.15f, 1.0f}, {0.3f, 0.05f, 0.0f}),
             {0.0f, -0.825f, 0.0f}, {0.34f, 0.02f, 0.34f});
    }
    return object->AddComponent<MoveDirection>();
}

/// A bridge board from the end of one platform to the start of the next, sloped between
/// their heights, fading in when the bridges are laid.
void Bridge(GameObject* bridges, const std::string& name, const vec3& from, const vec3& to) {
    const vec3 span = to - from;
    const float length = glm::length(span);
    GameObject* board = scenery::Block(bridges, name, Shared().Cube, Paint(kWood), 0.5f * (from + to),
                                       {1.1f, 0.16f, length}, vec3(0.0f), TagHelper::WALKABLE);
    board->GetTransform().SetLocalRotation(PlayerBase::LookRotation(span));
    // Rails of rope posts on both sides, so it reads as a bridge from above.
    const auto post = Paint({0.45f, 0.30f, 0.16f, 1.0f});
    for (float side : {-0.5f, 0.5f}) {
        for (float t : {-0.5f, 0.0f, 0.5f}) {
            Prop(board, "Post", Shared().Rod, post, {side, 0.2f, t * (length - 0.2f)}, {0.08f, 0.4f, 0.08f});
        }
        Prop(board, "Rope", Shared().Cube, Paint({0.9f, 0.82f, 0.6f, 1.0f}), {side, 0.38f, 0.0f},
             {0.04f, 0.04f, length - 0.1f});
    }
    board->AddComponent<MiniGame::TheFloorIsLava::SupportBridge>();
}

/// The finish gate over the line, with a lamp for every place on its banner.
void FinishGate(GameObject* parent, int places) {
    const float z = CourseLayout::kFinishLineZ;
    const float top = Rows().back().Lanes.front().Top;
    GameObject* gate = GameObject::Create("FinishGate", parent);
    // The line: a chequered band on the ground and the trigger above it.
    for (int i = 0; i < 20; ++i) {
        const bool dark = i % 2 == 0;
        Prop(gate, "Check", Shared().Cube, Paint(dark ? vec4(0.1f, 0.1f, 0.12f, 1.0f) : vec4(1.0f)),
             {-5.225f + 0.55f * static_cast<float>(i), top + 0.01f, z}, {0.55f, 0.02f, 0.6f});
    }
    GameObject* line = GameObject::Create("FinishLine", gate);
    line->SetTag(std::string(TagHelper::FINISH_LINE));
    line->GetTransform().SetLocalPosition({0.0f, top + 1.3f, z});
    auto* trigger = line->AddComponent<engine::BoxCollider>();
    trigger->SetSize({11.0f, 2.4f, 0.6f});
    trigger->SetIsTrigger(true);
    line->AddComponent<MiniGame::TheFloorIsLava::FinishLine>();

    const auto pole = Paint({0.95f, 0.95f, 0.98f, 1.0f});
    for (float x : {-5.0f, 5.0f})
        Prop(gate, "Pole", Shared().Rod, pole, {x, top + 2.0f, z}, {0.35f, 4.0f, 0.35f});
    Prop(gate, "Banner", Shared().Cube, Paint({0.16f, 0.55f, 0.95f, 1.0f}), {0.0f, top + 3.7f, z},
         {10.0f, 0.9f, 0.2f});
    // The place lamps sit on the banner's top edge, where the camera looks down on them.
    GameObject* board = GameObject::Create("PlaceBoard", gate);
    board->GetTransform().SetLocalPosition({0.0f, top + 4.3f, z});
    auto* lamps = board->AddComponent<PlaceBoard>();
    const float step = std::min(1.1f, 9.0f / static_cast<float>(std::max(1, places)));
    for (int i = 0; i < places; ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(places - 1)) * step;
        GameObject* lamp = Prop(board, "Place" + std::to_string(i + 1), Shared().Ball,
                                Paint(PlaceBoard::kFree), {x, 0.0f, 0.0f}, vec3(0.7f * step));
        lamps->AddLamp(lamp);
    }
}

/// Volcanoes and rocks around the lake.
void Scenery(GameObject* parent) {
    GameObject* far = GameObject::Create("Volcanoes", parent);
    const auto rock = Paint({0.28f, 0.20f, 0.20f, 1.0f});
    const auto glow = Paint({1.0f, 0.4f, 0.08f, 1.0f}, {1.0f, 0.35f, 0.05f});
    struct Peak {
        vec3 At;
        float Size;
    };
    for (const Peak& p : {Peak{{-13.0f, -1.0f, 54.0f}, 14.0f}, Peak{{12.0f, -1.0f, 60.0f}, 18.0f},
                          Peak{{-16.0f, -1.0f, 14.0f}, 9.0f}, Peak{{16.0f, -1.0f, 30.0f}, 10.0f}}) {
        Prop(far, "Volcano", Shared().Cone, rock, p.At + vec3(0.0f, 0.5f * p.Size, 0.0f),
             {1.6f * p.Size, p.Size, 1.6f * p.Size});
        Prop(far, "Crater", Shared().Rod, glow, p.At + vec3(0.0f, p.Size - 0.4f, 0.0f),
             {0.3f * p.Size, 0.2f, 0.3f * p.Size});
    }
    const auto boulder = Paint({0.32f, 0.26f, 0.26f, 1.0f});
    const vec3 rocks[] = {{-7.5f, 0.0f, -3.0f}, {7.8f, 0.0f, 4.0f},   {-8.0f, 0.0f, 16.0f},
                          {8.2f, 0.0f, 22.0f},  {-7.6f, 0.0f, 29.0f}, {7.4f, 0.0f, 11.0f},
                          {-7.0f, 0.0f, 36.0f}, {7.2f, 0.0f, 40.0f}};
    int i = 0;
    for (const vec3& r : rocks) {
        const float s = 1.2f + 0.4f * static_cast<float>(i++ % 3);
        Prop(far, "Rock", Shared().Ball, boulder, {r.x, CourseLayout::kLavaTop + 0.2f * s, r.z},
             {1.6f * s, s, 1.3f * s});
    }
}

}  // namespace

std::vector<glm::vec3> StartSpots(int bots) {
    std::vector<glm::vec3> spots;
    // The player in the front row's middle, so no bot starts ahead of it.
    spots.push_back({0.0f, 0.0f, -1.2f});
    constexpr int kColumns = 5;
    for (int i = 0; i < bots; ++i) {
        const int row = i / kColumns;
        const int column = i % kColumns;
        const float x = (static_cast<float>(column) - 2.0f) * 1.8f + (row % 2 == 0 ? 0.0f : 0.9f);
        const float z = -2.6f - 1.3f * static_cast<float>(row);
        spots.push_back({x, 0.0f, z});
    }
    return spots;
}

MapController* BuildCourse(GameObject* parent, int places) {
    GameObject* course = GameObject::Create("Map", parent);
    auto* map = course->AddComponent<MapController>();

    // The lava: a solid lake that burns whoever touches it, glowing and moving.
    GameObject* lava = scenery::Block(
        course, "Lava", Shared().Cube, Paint({1.0f, 0.36f, 0.06f, 1.0f}, {0.9f, 0.3f, 0.02f}),
        {0.0f, CourseLayout::kLavaTop - 0.5f, 20.0f}, {60.0f, 1.0f, 90.0f}, vec3(0.0f), TagHelper::UNTAGGED);
    lava->AddComponent<MiniGame::TheFloorIsLava::DeadZone>();
    lava->AddComponent<LavaSurface>();
    lava->AddComponent<LavaSplash>();

    GameObject* platforms = GameObject::Create("Platforms", course);
    GameObject* waypoints = GameObject::Create("Waypoints", course);
    GameObject* bridges = GameObject::Create("Bridges", course);
    bridges->SetActive(false);
    map->SetBridges(bridges);

    const std::vector<Row>& rows = Rows();
    // Each platform's waypoints, by their place across it: where bots land, and the edges
    // they jump from.
    std::vector<std::vector<std::map<int, MoveDirection*>>> entries(rows.size());
    std::vector<std::vector<std::map<int, MoveDirection*>>> exits(rows.size());
    const auto key = [](float x) { return static_cast<int>(std::lround(x * 10.0f)); };
    for (size_t r = 0; r < rows.size(); ++r) {
        entries[r].resize(rows[r].Lanes.size());
        exits[r].resize(rows[r].Lanes.size());
        for (size_t l = 0; l < rows[r].Lanes.size(); ++l)
            Platform(platforms, "Platform" + std::to_string(r) + char('A' + l), rows[r], rows[r].Lanes[l]);
    }

    int bridgeCount = 0;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        const Row& row = rows[r];
        const Row& next = rows[r + 1];
        for (size_t a = 0; a < row.Lanes.size(); ++a) {
            for (size_t b = 0; b < next.Lanes.size(); ++b) {
                const Lane& from = row.Lanes[a];
                const Lane& to = next.Lanes[b];
                if (std::abs(from.X - to.X) > kMaxSideStep) continue;
                const float exitX = Clamp(to.X, from);
                const float entryX = Clamp(from.X, to);
                MoveDirection*& exit = exits[r][a][key(exitX)];
                if (!exit) {
                    exit = Waypoint(waypoints, "Edge" + std::to_string(r) + char('A' + a),
                                    {exitX, from.Top, row.Z1 - kEdgeWaypointBack}, true);
                }
                MoveDirection*& entry = entries[r + 1][b][key(entryX)];
                if (!entry) {
                    entry = Waypoint(waypoints, "Landing" + std::to_string(r + 1) + char('A' + b),
                                     {entryX, to.Top, next.Z0 + kEntryWaypointIn}, false);
                }
                exit->AddJumpTarget(entry);
                Bridge(bridges, "Bridge" + std::to_string(++bridgeCount),
                       {exitX, from.Top - 0.08f, row.Z1 - 0.3f}, {entryX, to.Top - 0.08f, next.Z0 + 0.3f});
            }
        }
    }
    // On each platform, a bot that landed runs on to one of the edges ahead; on the start
    // platform the edges are the first waypoints; past the finish line the run ends.
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t l = 0; l < rows[r].Lanes.size(); ++l) {
            for (auto& [x, entry] : entries[r][l]) {
                if (r + 1 == rows.size()) {
                    entry->AddMoveTarget(Waypoint(waypoints, "End" + std::to_string(x),
                                                  {entry->GetTransform().LocalPosition().x,
                                                   rows[r].Lanes[l].Top, CourseLayout::kEndZ - 2.0f},
                                                  false));
                    continue;
                }
                for (auto& [ex, exit] : exits[r][l]) entry->AddMoveTarget(exit);
            }
        }
    }
    for (auto& [x, exit] : exits.front().front()) map->AddStartTarget(exit);

    FinishGate(course, places);
    Scenery(course);
    return map;
}

}  // namespace content::lava
