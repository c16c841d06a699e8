#include "Content/MiniGames/TestMap/TestMapTemplate.h"

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "Content/MiniGames/PlayerRig/PlayerRig.h"
#include "Content/MiniGames/TestMap/TestMapController.h"
#include "Content/Scenery/Scenery.h"
#include "Content/Scenes/SceneNames.h"
#include "Content/UI/Controls/ControlPanels.h"
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UI.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/SO/MiniGameInfo.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/Util/LoadSceneManager.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace content::testmap {
namespace {

using engine::GameObject;
using engine::Mesh;
using glm::vec3;
using glm::vec4;

// The lawn is 14 wide and 20 deep: a portrait screen sees all of it from the top-down camera.
constexpr float kHalfWidth = 7.0f;
constexpr float kHalfDepth = 10.0f;
constexpr float kGameTime = 600.0f;
constexpr float kPlayerSpeed = 3.0f;
constexpr vec3 kPlayerStart{0.0f, 0.0f, -6.0f};

const std::shared_ptr<Mesh>& Cube() {
    static const std::shared_ptr<Mesh> mesh = Mesh::Box();
    return mesh;
}

GameObject* Prop(GameObject* parent, const std::string& name, const std::shared_ptr<Mesh>& mesh,
                 const vec4& color, const vec3& position, const vec3& scale) {
    return scenery::Prop(parent, name, mesh, scenery::Paint(color), position, scale);
}

/// A solid box, drawn and collided with; ground-tagged ones can be stood and landed on.
GameObject* Block(GameObject* parent, const std::string& name, const vec4& color, const vec3& center,
                  const vec3& size, const vec3& euler = vec3(0.0f),
                  std::string_view tag = TagHelper::GROUND) {
    return scenery::Block(parent, name, Cube(), scenery::Paint(color), center, size, euler, tag);
}

/// A ramp rising toward +z by `rise` over `length`, its low end resting on the ground.
void Ramp(GameObject* parent, const std::string& name, const vec4& color, const vec3& lowEnd, float width,
          float length, float rise) {
    const float angle = std::asin(rise / length);
    const float thickness = 0.4f;
    // The slab's centre sits half its length up the slope, half its thickness under the top.
    const vec3 center = lowEnd + vec3(0.0f, 0.5f * rise - 0.5f * thickness * std::cos(angle),
                                      0.5f * length * std::cos(angle));
    Block(parent, name, color, center, {width, thickness, length}, {-glm::degrees(angle), 0.0f, 0.0f});
}

void Tree(GameObject* parent, const vec3& at, float size) {
    static const std::shared_ptr<Mesh> trunk = Mesh::Cylinder(0.5f, 1.0f, 8, false);
    static const std::shared_ptr<Mesh> crown = Mesh::Sphere(0.5f, 10, 7, false);
    GameObject* tree = GameObject::Create("Tree", parent);
    tree->GetTransform().SetLocalPosition(at);
    tree->GetTransform().SetLocalScale(vec3(size));
    Prop(tree, "trunk", trunk, {0.55f, 0.37f, 0.24f, 1.0f}, {0.0f, 0.8f, 0.0f}, {0.35f, 1.6f, 0.35f});
    Prop(tree, "crown", crown, {0.30f, 0.72f, 0.34f, 1.0f}, {0.0f, 2.2f, 0.0f}, {1.8f, 1.6f, 1.8f});
}

void BuildLawn(GameObject* root) {
    GameObject* map = GameObject::Create("Map", root);
    const float width = 2.0f * kHalfWidth;
    const float depth = 2.0f * kHalfDepth;
    Block(map, "Ground", {0.55f, 0.82f, 0.42f, 1.0f}, {0.0f, -0.5f, 0.0f}, {width, 1.0f, depth});
    // Paler paths in a cross show how fast and which way the chicken runs.
    Prop(map, "PathX", Cube(), {0.93f, 0.88f, 0.70f, 1.0f}, {0.0f, 0.01f, 0.0f}, {width, 0.02f, 1.6f});
    Prop(map, "PathZ", Cube(), {0.93f, 0.88f, 0.70f, 1.0f}, {0.0f, 0.012f, 0.0f}, {1.6f, 0.02f, depth});

    // A low fence keeps the chicken on the lawn.
    const vec4 fence{0.96f, 0.96f, 0.98f, 1.0f};
    const std::string_view untagged = TagHelper::UNTAGGED;
    Block(map, "FenceN", fence, {0.0f, 0.4f, kHalfDepth}, {width, 0.8f, 0.4f}, vec3(0.0f), untagged);
    Block(map, "FenceS", fence, {0.0f, 0.4f, -kHalfDepth}, {width, 0.8f, 0.4f}, vec3(0.0f), untagged);
    Block(map, "FenceE", fence, {kHalfWidth, 0.4f, 0.0f}, {0.4f, 0.8f, depth}, vec3(0.0f), untagged);
    Block(map, "FenceW", fence, {-kHalfWidth, 0.4f, 0.0f}, {0.4f, 0.8f, depth}, vec3(0.0f), untagged);

    // Boxes to jump on: one a hop high, the others to climb in steps.
    Block(map, "CrateSmall", {0.98f, 0.62f, 0.25f, 1.0f}, {3.2f, 0.3f, -2.6f}, {1.2f, 0.6f, 1.2f});
    Block(map, "CrateWide", {0.30f, 0.62f, 0.95f, 1.0f}, {2.0f, 0.35f, 6.0f}, {2.4f, 0.7f, 2.4f});
    Block(map, "CrateTall", {0.93f, 0.35f, 0.40f, 1.0f}, {4.4f, 0.6f, 2.4f}, {1.6f, 1.2f, 1.6f});
    Block(map, "CrateTop", {0.99f, 0.80f, 0.25f, 1.0f}, {4.4f, 1.5f, 2.4f}, {1.0f, 0.6f, 1.0f});

    // A long ramp up to a platform, and a gentle one to run over.
    Ramp(map, "RampLong", {0.72f, 0.56f, 0.92f, 1.0f}, {-4.4f, 0.0f, -4.5f}, 2.6f, 6.0f, 1.6f);
    Block(map, "Platform", {0.62f, 0.46f, 0.86f, 1.0f}, {-4.4f, 0.8f, 2.8f}, {2.6f, 1.6f, 3.0f});
    Ramp(map, "RampGentle", {0.40f, 0.80f, 0.80f, 1.0f}, {4.2f, 0.0f, -9.0f}, 2.6f, 4.0f, 0.6f);

    Tree(map, {-5.8f, 0.0f, 8.8f}, 1.0f);
    Tree(map, {5.8f, 0.0f, 8.8f}, 1.1f);
    Tree(map, {5.9f, 0.0f, -0.6f}, 0.8f);
}

engine::ParticleSystem* AddDust(GameObject* character) {
    return scenery::AddRunDust(character, {0.0f, 0.05f, 0.0f}, {0.85f, 0.80f, 0.65f, 0.85f});
}

GameObject* CreateCharacter(GameObject* parent) {
    GameObject* object = GameObject::Create("Player", parent);
    object->SetTag(std::string(TagHelper::PLAYER));
    object->GetTransform().SetLocalPosition(kPlayerStart);
    content::AddChickenBody(object);
    return object;
}

PlayerBase* BuildPlayer(GameObject* root, TestMapKind kind) {
    GameObject* object = CreateCharacter(root);
    if (kind == TestMapKind::ThirdPerson) {
        auto* player = AddThirdPersonPlayer(object, kPlayerSpeed, AddDust(object));
        // The camera rides with the chicken (whose root never turns): behind and above it,
        // looking at it already, so the first orbit does not snap the view.
        scenery::AddMainCamera(object, {0.0f, 2.8f, -6.0f}, kPlayerStart, 55.0f, 200.0f);
        return player;
    }
    auto* player = AddTopDownPlayer(object, kPlayerSpeed, AddDust(object));
    // Fixed high above the south fence, looking down on the whole lawn.
    scenery::AddMainCamera(root, {0.0f, 21.2f, -10.3f}, {0.0f, 0.0f, 1.0f}, 60.0f, 200.0f);
    return player;
}

void BuildPanels(GameObject* root, TestMapKind kind) {
    engine::Canvas* canvas = ui::MakeCanvas("MiniGameUIManager", ui::kPanelSortOrder - 1, root);
    GameObject* object = canvas->GetGameObject();
    object->AddComponent<MiniGameUIManager>();
    if (kind == TestMapKind::ThirdPerson) {
        controls::BuildPanelUniversal3rdPersonControl(object);
    } else {
        controls::BuildPanelUniversalTopDownControl(object);
    }
    // The map's name, on a pill readable over the lawn.
    // Top left, clear of the pause button on the right.
    GameObject* pill = ui::Element(object, "MapName", {0.0f, 1.0f}, {50.0f, -100.0f}, {600.0f, 110.0f});
    ui::RoundedBox(pill, {0.10f, 0.12f, 0.22f, 0.55f})->SetRaycastTarget(false);
    const char* name = kind == TestMapKind::ThirdPerson ? "TEST MAP: 3RD PERSON" : "TEST MAP: TOP DOWN";
    engine::Text* label = ui::Label(ui::Fill(pill, "Label"), name, 48.0f, ui::kWhite, true);
    label->SetRaycastTarget(false);
    label->SetWrap(false);
}

// ---- Console ----

const MiniGameInfo& Info(TestMapKind kind) {
    // No mode: the map is no game of the catalog, so nothing it does is counted, saved or
    // logged as one.
    static const MiniGameInfo third = MiniGameInfo::WithoutMode("Test Map 3rd Person", kTemplate3rdPerson);
    static const MiniGameInfo topDown = MiniGameInfo::WithoutMode("Test Map Top Down", kTemplateTopDown);
    return kind == TestMapKind::ThirdPerson ? third : topDown;
}

/// "testmap touch down|move|up X Y": a finger at a screen point (pixels, origin bottom-left),
/// to press the stick and drag the camera from a script.
engine::CommandResult Touch(const engine::Console::Args& args) {
    float x = 0.0f;
    float y = 0.0f;
    try {
        if (args.size() < 5) throw std::invalid_argument("missing");
        x = std::stof(args[3]);
        y = std::stof(args[4]);
    } catch (const std::exception&) {
        return engine::CommandResult::Fail("usage: testmap touch down|move|up X Y");
    }
    if (args[2] == "down") {
        engine::UI::Press({x, y});
    } else if (args[2] == "move") {
        engine::UI::MoveTo({x, y});
    } else if (args[2] == "up") {
        engine::UI::Release({x, y});
    } else {
        return engine::CommandResult::Fail("usage: testmap touch down|move|up X Y");
    }
    // The touch is routed in the next frame.
    return engine::CommandResult::Frames(1);
}

engine::CommandResult OpenTestMap(const engine::Console::Args& args) {
    if (args.size() >= 2 && args[1] == "touch") return Touch(args);
    if (args.size() < 2 || (args[1] != "3rd" && args[1] != "topdown")) {
        return engine::CommandResult::Fail("usage: testmap 3rd|topdown");
    }
    GameManager* manager = GameManager::Instance();
    GlobalObject* global = GlobalObject::Instance();
    LoadSceneManager* loader = global ? global->GetLoadSceneManager() : nullptr;
    if (!manager || !loader) return engine::CommandResult::Fail("the game has not started up yet");
    // The loading screen opens home when its bar is full, which would replace the map.
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->Name() == kLaunchScene || active->Name() == kLoadingScene) {
        return engine::CommandResult::Fail("wait for the home screen (about 12 s after start-up)");
    }
    manager->SetMiniGameInfo(&Info(args[1] == "3rd" ? TestMapKind::ThirdPerson : TestMapKind::TopDown));
    loader->LoadSceneAsync(SceneEnum::MINI_GAME, engine::LoadSceneMode::Single);
    return engine::CommandResult::Next();
}

/// Two decimals are plenty to read a position, and keep the dump stable between runs.
double Round2(float value) {
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

nlohmann::json Dump() {
    nlohmann::json out = nlohmann::json::object();
    GamePlayManager* play = GamePlayManager::Instance();
    auto* game = play ? dynamic_cast<TestMapController*>(play->GameController()) : nullptr;
    if (!game || !game->Player()) return out;
    PlayerBase* player = game->Player();
    const vec3 p = player->GetTransform().Position();
    out["started"] = game->IsGameStart();
    out["player"] = {{"x", Round2(p.x)},
                     {"y", Round2(p.y)},
                     {"z", Round2(p.z)},
                     {"onGround", player->IsOnGround},
                     {"moving", player->IsMoving()}};
    if (auto* third = dynamic_cast<Universal3rdPersonPlayerController*>(player)) {
        out["kind"] = "3rd";
        out["state"] = MiniGame::ToString(third->State());
    } else if (auto* top = dynamic_cast<UniversalTopDownPlayerController*>(player)) {
        out["kind"] = "topdown";
        out["state"] = MiniGame::ToString(top->State());
    }
    if (engine::Camera* camera = engine::Camera::Main()) {
        const vec3 c = camera->GetTransform().LocalPosition();
        out["cameraElevation"] = Round2(glm::degrees(std::atan2(c.y, std::sqrt(c.x * c.x + c.z * c.z))));
        out["cameraHeading"] = Round2(glm::degrees(std::atan2(c.x, c.z)));
    }
    return out;
}

}  // namespace

void BuildTestMap(GameObject& root, TestMapKind kind) {
    root.SetName(kind == TestMapKind::ThirdPerson ? kTemplate3rdPerson : kTemplateTopDown);
    auto* controller = root.AddComponent<TestMapController>();
    controller->SetGameTime(kGameTime);

    // A clear spring morning.
    scenery::AddSkyAndSun(root, "TestMapSky", {0.34f, 0.62f, 0.98f}, {0.84f, 0.93f, 1.0f},
                          {0.90f, 0.95f, 0.86f}, {50.0f, -30.0f, 0.0f}, 1.05f);

    BuildLawn(&root);
    PlayerBase* player = BuildPlayer(&root, kind);
    controller->SetPlayer(player);
    controller->EditPlayersAlive().push_back(player);
    BuildPanels(&root, kind);
}

void RegisterTestMap() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Templates::Register(kTemplate3rdPerson,
                                [](GameObject& root) { BuildTestMap(root, TestMapKind::ThirdPerson); });
    engine::Templates::Register(kTemplateTopDown,
                                [](GameObject& root) { BuildTestMap(root, TestMapKind::TopDown); });
    engine::Console::Register("testmap",
                              "testmap 3rd|topdown  (open the controls test map in the mini-game scene); "
                              "testmap touch down|move|up X Y",
                              OpenTestMap);
    engine::Console::AddDumpSection("testMap", Dump);
}

}  // namespace content::testmap
