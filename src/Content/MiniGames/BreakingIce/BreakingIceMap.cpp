#include "Content/MiniGames/BreakingIce/BreakingIceMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Content/Scenery/Scenery.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/BreakingIce/DeadZone.h"
#include "GameAsset/MiniGames/BreakingIce/IceCube.h"
#include "GameAsset/MiniGames/BreakingIce/MapController.h"
#include "GameAsset/MiniGames/BreakingIce/Water.h"
#include "GameAsset/Util/LayerMaskHelper.h"
#include "GameAsset/Util/TagHelper.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace content::breakingice {
namespace {

using engine::GameObject;
using glm::vec3;
using glm::vec4;
using MiniGame::BreakingIce::IceCube;
using MiniGame::BreakingIce::IceCubeList;
using MiniGame::BreakingIce::MapController;
using scenery::Paint;
using scenery::Prop;

constexpr float kWarningTime = 2.0f;
constexpr float kHangTime = 2.5f;
constexpr float kRevertTime = 2.0f;
/// Past the physics' contact margin.
constexpr float kGroundLift = 0.08f;

const std::shared_ptr<engine::Mesh>& Box() {
    static const std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Box();
    return mesh;
}

const vec4 kIce{0.62f, 0.86f, 0.98f, 1.0f};
const vec4 kIceCracked{1.0f, 0.45f, 0.30f, 1.0f};

/// How a cube shows its state: hairline cracks and a warm flush while it shakes and falls,
/// clear blue ice at rest.
class IceCubeLook : public engine::Component {
public:
    void Setup(IceCube* cube, std::shared_ptr<engine::Material> body, GameObject* cracks) {
        _cube = cube;
        _body = std::move(body);
        _cracks = cracks;
    }

    void Update() override {
        IceCube* cube = _cube.Get();
        if (!cube || !_body) return;
        const bool breaking = cube->Shaking() || cube->Dropping();
        if (GameObject* cracks = _cracks.Get(); cracks && cracks->ActiveSelf() != breaking)
            cracks->SetActive(breaking);
        if (breaking) {
            // A pulse a few times a second, so the warning reads even on a still frame.
            _pulse += engine::Time::DeltaTime();
            const float beat = 0.5f + 0.5f * std::sin(_pulse * 14.0f);
            _body->Color = glm::mix(kIce, kIceCracked, 0.45f + 0.55f * beat);
            _body->Emission = vec3(0.35f, 0.08f, 0.0f) * beat;
        } else if (_pulse != 0.0f) {
            _pulse = 0.0f;
            _body->Color = kIce;
            _body->Emission = vec3(0.05f, 0.09f, 0.12f);
        }
    }

private:
    engine::Ref<IceCube> _cube;
    std::shared_ptr<engine::Material> _body;
    engine::Ref<GameObject> _cracks;
    float _pulse = 0.0f;
};

IceCube* BuildCube(GameObject* parent, int row, int column, bool presentation) {
    GameObject* object = GameObject::Create(fmt::format("Ice_{}_{}", row, column), parent);
    object->SetTag(std::string(TagHelper::WALKABLE));
    object->SetLayer(LayerMaskHelper::LayerIndex(LayerMaskEnum::GROUND));
    object->GetTransform().SetLocalPosition(FloorLayout::CubeCentre(row, column));
    // Kinematic, so the water's trigger sees a falling cube go in.
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    const vec3 size{FloorLayout::kCubeWidth, FloorLayout::kCubeHeight, FloorLayout::kCubeWidth};
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    auto* cube = object->AddComponent<IceCube>();
    cube->SetEnabled(false);
    if (!presentation) return cube;

    auto body = Paint(kIce, {0.05f, 0.09f, 0.12f});
    // Drawn edge to edge: the seams are the colliders' only, the ground bridges them.
    Prop(object, "mesh", Box(), body, vec3(0.0f),
         {FloorLayout::kSpacing - 0.02f, size.y, FloorLayout::kSpacing - 0.02f});
    // A crust of snow on top, a little paler at alternate cubes so the grid reads at a glance.
    const bool alternate = (row + column) % 2 == 0;
    Prop(object, "snow", Box(),
         Paint(alternate ? vec4(0.95f, 0.98f, 1.0f, 1.0f) : vec4(0.86f, 0.93f, 0.99f, 1.0f)),
         {0.0f, 0.5f * FloorLayout::kCubeHeight + 0.02f, 0.0f}, {1.72f, 0.05f, 1.72f});
    GameObject* cracks = GameObject::Create("cracks", object);
    const auto dark = Paint({0.16f, 0.24f, 0.42f, 1.0f});
    const float y = 0.5f * FloorLayout::kCubeHeight + 0.06f;
    Prop(cracks, "crack_a", Box(), dark, {0.05f, y, 0.1f}, {1.6f, 0.03f, 0.07f}, {0.0f, 28.0f, 0.0f});
    Prop(cracks, "crack_b", Box(), dark, {-0.25f, y, -0.3f}, {0.9f, 0.03f, 0.06f}, {0.0f, -52.0f, 0.0f});
    Prop(cracks, "crack_c", Box(), dark, {0.4f, y, -0.35f}, {0.7f, 0.03f, 0.06f}, {0.0f, 75.0f, 0.0f});
    Prop(cracks, "crack_d", Box(), dark, {-0.45f, y, 0.45f}, {0.6f, 0.03f, 0.05f}, {0.0f, 12.0f, 0.0f});
    cracks->SetActive(false);
    object->AddComponent<IceCubeLook>()->Setup(cube, body, cracks);
    return cube;
}

/// The drop patterns, each a fair share of the floor: paired rows and columns, three rings,
/// both halves of a checkerboard, a cross, and clusters of 2 × 2 scattered the same way in
/// every game (an authored layout, drawn from its own seed).
std::vector<IceCubeList> Patterns(const std::vector<std::vector<IceCube*>>& grid) {
    constexpr int n = FloorLayout::kSize;
    std::vector<IceCubeList> patterns;
    auto add = [&](auto&& pick) {
        IceCubeList list;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (pick(r, c)) list.IcesCube.push_back(grid[r][c]);
            }
        }
        patterns.push_back(std::move(list));
    };
    add([](int r, int) { return r == 1 || r == 5; });
    add([](int r, int) { return r == 2 || r == 6; });
    add([](int, int c) { return c == 1 || c == 5; });
    add([](int, int c) { return c == 2 || c == 6; });
    auto ring = [](int r, int c) { return std::min(std::min(r, c), std::min(n - 1 - r, n - 1 - c)); };
    add([&](int r, int c) { return ring(r, c) == 0; });
    add([&](int r, int c) { return ring(r, c) == 1; });
    add([&](int r, int c) { return ring(r, c) == 2 || ring(r, c) == 3; });
    add([](int r, int c) { return (r + c) % 2 == 0; });
    add([](int r, int c) { return (r + c) % 2 == 1; });
    add([](int r, int c) { return r == 3 || r == 4 || c == 3 || c == 4; });
    std::minstd_rand layout(20261224u);
    for (int p = 0; p < 3; ++p) {
        std::vector<std::vector<bool>> on(n, std::vector<bool>(n, false));
        for (int k = 0; k < 5; ++k) {
            const int r0 = static_cast<int>(layout() % (n - 1));
            const int c0 = static_cast<int>(layout() % (n - 1));
            on[r0][c0] = on[r0 + 1][c0] = on[r0][c0 + 1] = on[r0 + 1][c0 + 1] = true;
        }
        add([&](int r, int c) { return on[r][c]; });
    }
    return patterns;
}

/// Part of a hole's zone: a character caught in it slips down into the hole rather than
/// hanging on the edge of the next cube.
class HolePull : public engine::Component {
public:
    static constexpr float kPull = 4.0f;  // per second, of the way to the hole's middle

    void OnTriggerEnter(engine::Collider* other) override {
        if (!other) return;
        GameObject* object = other->GetGameObject();
        if (!object->CompareTag(TagHelper::PLAYER) && !object->CompareTag(TagHelper::OTHER_PLAYER)) return;
        auto* body = other->AttachedRigidbody();
        if (!body) return;
        // Through the ice from here on: a cube rising under it must not stand it up again.
        body->GetGameObject()->SetLayer(LayerMaskHelper::LayerIndex(LayerMaskEnum::CHARACTER_NO_COLLISION));
        _falling.emplace_back(body);
    }

    void FixedUpdate() override {
        const vec3 centre = GetTransform().Position();
        std::erase_if(_falling, [&](const engine::Ref<engine::Rigidbody>& ref) {
            engine::Rigidbody* body = ref.Get();
            if (!body) return true;
            const vec3 p = body->GetTransform().Position();
            // Below the ice it is the water's.
            if (p.y < FloorLayout::kTop - FloorLayout::kCubeHeight) return true;
            const vec3 v = body->Velocity();
            body->SetVelocity({(centre.x - p.x) * kPull, std::min(v.y, -0.5f), (centre.z - p.z) * kPull});
            return false;
        });
    }

    void OnDisable() override { _falling.clear(); }

private:
    std::vector<engine::Ref<engine::Rigidbody>> _falling;
};

void BuildRestrictZone(GameObject& root) {
    root.AddComponent<HolePull>();
    root.SetTag(std::string(TagHelper::RESTRICT_MOVEMENT));
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Narrower than the cube, so only a character over the hole itself falls; up from the
    // cube's centre to well above the ice.
    box->SetSize({1.2f, 3.0f, 1.2f});
    box->SetCenter({0.0f, 1.5f, 0.0f});
}

void BuildSplash(GameObject& root) {
    auto* fx = root.AddComponent<engine::ParticleSystem>();
    fx->Looping = false;
    fx->Duration = 0.2f;
    fx->EmissionRate = 0.0f;
    fx->Bursts = {{0.0f, 30}};
    fx->MaxParticles = 32;
    fx->Shape = engine::ParticleShape::Cone;
    fx->ConeAngle = 35.0f;
    fx->ShapeRadius = 0.4f;
    fx->StartLifetime = {0.5f, 0.9f};
    fx->StartSpeed = {3.0f, 6.0f};
    fx->StartSize = {0.3f, 0.55f};
    fx->EndSize = 0.6f;
    fx->GravityModifier = 1.2f;
    fx->StartColor = {0.85f, 0.95f, 1.0f, 0.95f};
    fx->StopAction = engine::ParticleStopAction::Deactivate;
}

}  // namespace

void RegisterFloorTemplates() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Templates::Register(kRestrictZoneTemplate, BuildRestrictZone);
    engine::Templates::Register(kSplashTemplate, BuildSplash);
}

MapController* BuildFloor(GameObject* parent, bool presentation) {
    RegisterFloorTemplates();
    // What a hole has caught falls through the ice, standing or dropped, into the water.
    const int through = LayerMaskHelper::LayerIndex(LayerMaskEnum::CHARACTER_NO_COLLISION);
    engine::Physics::IgnoreLayerCollision(through, LayerMaskHelper::LayerIndex(LayerMaskEnum::GROUND));
    engine::Physics::IgnoreLayerCollision(through, LayerMaskHelper::LayerIndex(LayerMaskEnum::NON_WALKABLE));
    GameObject* floor = GameObject::Create("IceFloor", parent);
    auto* map = floor->AddComponent<MapController>();
    map->SetWarningTime(kWarningTime);
    map->SetHangTime(kHangTime);
    map->SetRevertTime(kRevertTime);
    map->SetCubeSpacing(FloorLayout::kSpacing);
    map->SetCubeRestictZonePrefab(kRestrictZoneTemplate);

    constexpr int n = FloorLayout::kSize;
    std::vector<std::vector<IceCube*>> grid(n, std::vector<IceCube*>(n, nullptr));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            grid[r][c] = BuildCube(floor, r, c, presentation);
            map->EditAllIceCube().push_back(&grid[r][c]->GetTransform());
        }
    }
    map->EditPattenList() = Patterns(grid);

    // One flat surface over the whole floor while it is whole: no seam or cube edge to trip
    // on. It goes while cubes are down, leaving the cubes themselves to stand on. A hair
    // above the ice, so that standing on it touches nothing else (a third of the physics).
    GameObject* ground = GameObject::Create("Ground", floor);
    ground->SetTag(std::string(TagHelper::GROUND));
    ground->GetTransform().SetLocalPosition({0.0f, FloorLayout::kTop + kGroundLift - 0.05f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize(
        {2.0f * FloorLayout::kHalf, 0.1f, 2.0f * FloorLayout::kHalf});
    map->SetGround(ground);

    // A snowbank round the floor keeps everyone on the ice.
    const float half = FloorLayout::kHalf;
    const auto bank = Paint({0.93f, 0.96f, 1.0f, 1.0f});
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float s = side % 2 == 0 ? -1.0f : 1.0f;
        const vec3 centre =
            alongX ? vec3(0.0f, 0.2f, s * (half + 0.45f)) : vec3(s * (half + 0.45f), 0.2f, 0.0f);
        const vec3 size = alongX ? vec3(2.0f * half + 1.8f, 1.4f, 0.9f) : vec3(0.9f, 1.4f, 2.0f * half);
        GameObject* wall =
            scenery::Block(floor, "Snowbank", Box(), bank, centre, size, vec3(0.0f), TagHelper::UNTAGGED);
        (void)wall;
    }

    if (presentation) {
        auto* snowObject = GameObject::Create("GroundSnowFX", floor);
        snowObject->GetTransform().SetLocalPosition({0.0f, FloorLayout::kTop + 0.3f, 0.0f});
        auto* snow = snowObject->AddComponent<engine::ParticleSystem>();
        snow->PlayOnAwake = false;
        snow->Looping = false;
        snow->Duration = 0.6f;
        snow->EmissionRate = 0.0f;
        snow->Bursts = {{0.0f, 70}, {0.25f, 50}};
        snow->MaxParticles = 140;
        snow->Shape = engine::ParticleShape::Hemisphere;
        snow->ShapeRadius = half;
        snow->StartLifetime = {0.8f, 1.4f};
        snow->StartSpeed = {0.6f, 1.6f};
        snow->StartSize = {0.15f, 0.35f};
        snow->EndSize = 1.6f;
        snow->GravityModifier = 0.05f;
        snow->StartColor = {1.0f, 1.0f, 1.0f, 0.9f};
        map->SetGroundSnowFX(snow);
    }

    // The water: a dark, still sheet far out under the floor, its trigger at the surface.
    GameObject* water = GameObject::Create("Water", parent);
    water->GetTransform().SetLocalPosition({0.0f, FloorLayout::kWaterY - 0.5f, 0.0f});
    auto* surface = water->AddComponent<engine::BoxCollider>();
    surface->SetIsTrigger(true);
    surface->SetSize({80.0f, 1.0f, 80.0f});
    water->AddComponent<MiniGame::BreakingIce::Water>()->SetWaterSplashFXPrefab(kSplashTemplate);
    if (presentation) {
        Prop(parent, "WaterSurface", Box(), Paint({0.05f, 0.16f, 0.30f, 1.0f}, {0.0f, 0.02f, 0.05f}),
             {0.0f, FloorLayout::kWaterY - 0.05f, 0.0f}, {120.0f, 0.1f, 120.0f});
        // Floes drifting far out, so the sea reads as sea.
        const auto floe = Paint({0.88f, 0.95f, 1.0f, 1.0f});
        const vec3 floes[] = {{-14.0f, 0.0f, 6.0f}, {13.0f, 0.0f, -4.0f}, {-11.0f, 0.0f, -15.0f},
                              {15.0f, 0.0f, 14.0f}, {-3.0f, 0.0f, 19.0f}, {6.0f, 0.0f, -17.0f}};
        int i = 0;
        for (const vec3& at : floes) {
            const float size = 1.2f + 0.5f * static_cast<float>(i % 3);
            Prop(parent, "Floe", Box(), floe, {at.x, FloorLayout::kWaterY + 0.1f, at.z},
                 {size * 1.6f, 0.3f, size}, {0.0f, 25.0f * static_cast<float>(i), 0.0f});
            ++i;
        }
    }

    GameObject* dead = GameObject::Create("DeadZone", parent);
    dead->GetTransform().SetLocalPosition({0.0f, FloorLayout::kWaterY - 3.5f, 0.0f});
    auto* deadBox = dead->AddComponent<engine::BoxCollider>();
    deadBox->SetIsTrigger(true);
    deadBox->SetSize({80.0f, 4.0f, 80.0f});
    dead->AddComponent<MiniGame::BreakingIce::DeadZone>();
    return map;
}

}  // namespace content::breakingice
