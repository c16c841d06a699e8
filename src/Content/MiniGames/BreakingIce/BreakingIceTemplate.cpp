#include "Content/MiniGames/BreakingIce/BreakingIceTemplate.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "Content/MiniGames/BreakingIce/BreakingIceMap.h"
#include "Content/MiniGames/BreakingIce/BreakingIcePanels.h"
#include "Content/MiniGames/PlayerRig/PlayerRig.h"
#include "Content/Scenery/Scenery.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/BreakingIce/BotBehavior.h"
#include "GameAsset/MiniGames/BreakingIce/BreakingIceAutoPlayer.h"
#include "GameAsset/MiniGames/BreakingIce/BreakingIceController.h"
#include "GameAsset/MiniGames/BreakingIce/IceCube.h"
#include "GameAsset/MiniGames/BreakingIce/MapController.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"
#include "GameAsset/SO/MiniGameMode.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace content::breakingice {
namespace {

using engine::GameObject;
using MiniGame::BreakingIce::BotBehavior;
using MiniGame::BreakingIce::BreakingIceController;
using MiniGame::BreakingIce::IceCube;
using MiniGame::BreakingIce::MapController;

constexpr float kGameTime = 60.0f;
constexpr float kPlayerSpeed = 3.6f;
constexpr float kMinBotSpeed = 2.4f;
constexpr float kMaxBotSpeed = 3.2f;

/// The body every character shares: a capsule about the chicken on a body that does not tip,
/// moved by its velocity so that it drops into a hole under gravity.
void AddBody(GameObject* character) {
    content::AddChickenBody(character);
}

/// Powder snow kicked up at the feet.
engine::ParticleSystem* AddDust(GameObject* character) {
    return scenery::AddRunDust(character, {0.0f, 0.05f, -0.2f}, {0.96f, 0.98f, 1.0f, 0.9f});
}

/// The bots start spread round the floor, on the ring of cubes one in from the edge and on
/// the outer ring past twelve; the player starts in the middle.
glm::vec3 BotSpot(int index) {
    constexpr int ring[][2] = {{1, 1}, {1, 3}, {1, 5}, {1, 6}, {3, 6}, {5, 6}, {6, 6}, {6, 4},
                               {6, 2}, {6, 1}, {4, 1}, {2, 1}, {0, 0}, {0, 7}, {7, 7}, {7, 0}};
    constexpr int count = static_cast<int>(std::size(ring));
    const int i = index % count;
    const glm::vec3 centre = FloorLayout::CubeCentre(ring[i][0], ring[i][1]);
    // A second lap (a big crowd) stands a little off the first.
    const float lap = static_cast<float>(index / count) * 0.6f;
    return {centre.x + lap, FloorLayout::kTop, centre.z + lap};
}

class IceMusic : public engine::Component {
public:
    void Start() override {
        engine::Ref<IceMusic> self(this);
        SoundManager::PlayAudioLoop.Raise(SoundType::Music_BreakingIce,
                                          [self] { return self.Get() != nullptr; });
    }
};

BreakingIceController* RunningIce() {
    GamePlayManager* play = GamePlayManager::Instance();
    return play ? dynamic_cast<BreakingIceController*>(play->GameController()) : nullptr;
}

}  // namespace

void BuildBreakingIce(GameObject& root, const TemplateOptions& options) {
    root.SetName(kTemplateName);
    auto* controller = root.AddComponent<BreakingIceController>();
    controller->SetGameTime(kGameTime);
    controller->SetFloorTop(FloorLayout::kTop);

    if (options.Presentation) {
        // A bright, cold morning over the sea ice.
        scenery::AddSkyAndSun(root, "BreakingIceSky", {0.30f, 0.55f, 0.86f}, {0.86f, 0.93f, 0.98f},
                              {0.10f, 0.22f, 0.36f}, {58.0f, -35.0f, 0.0f}, 1.1f);
        GameObject::Create("Music", &root)->AddComponent<IceMusic>();
    }

    GameObject* map = GameObject::Create("Map", &root);
    controller->SetMapController(BuildFloor(map, options.Presentation));

    GameObject* characters = GameObject::Create("Characters", &root);
    GameObject* playerObject = GameObject::Create("Player", characters);
    playerObject->SetTag(std::string(TagHelper::PLAYER));
    playerObject->GetTransform().SetLocalPosition(
        {FloorLayout::CubeCentre(3, 3).x, FloorLayout::kTop, FloorLayout::CubeCentre(3, 3).z});
    AddBody(playerObject);
    // Heavy, so the crowd of bots bumping into the chicken does not shove it into a hole.
    playerObject->GetComponent<engine::Rigidbody>()->SetMass(40.0f);
    if (options.Presentation) {
        // A golden ring round the player's chicken: easy to find in the crowd.
        static const std::shared_ptr<engine::Mesh> disc = engine::Mesh::Cylinder(0.5f, 1.0f, 24, false);
        scenery::Prop(playerObject, "PlayerRing", disc,
                      scenery::Paint({1.0f, 0.80f, 0.15f, 1.0f}, {0.45f, 0.32f, 0.0f}), {0.0f, 0.07f, 0.0f},
                      {1.1f, 0.04f, 1.1f});
    }
    UniversalTopDownPlayerController* player =
        AddTopDownPlayer(playerObject, kPlayerSpeed, AddDust(playerObject));
    controller->SetPlayer(player);
    controller->EditPlayersAlive().push_back(player);

    for (int i = 0; i < options.BotCount; ++i) {
        GameObject* object = GameObject::Create(fmt::format("Bot{:02}", i + 1), characters);
        object->SetTag(std::string(TagHelper::OTHER_PLAYER));
        object->GetTransform().SetLocalPosition(BotSpot(i));
        AddBody(object);
        auto* bot = object->AddComponent<BotBehavior>();
        bot->SetMoveByRigidbody(true);
        bot->SetSpeed(engine::Random::Range(kMinBotSpeed, kMaxBotSpeed));
        bot->SetSmokeRunFX(AddDust(object));
        controller->EditPlayersAlive().push_back(bot);
    }

    if (options.Presentation) {
        // High over the south snowbank, looking down on the whole floor.
        scenery::AddMainCamera(&root, {0.0f, 29.0f, -12.5f}, {0.0f, 0.0f, -2.2f}, 50.0f, 200.0f);
        BuildPanels(&root);
    }
}

// ---- Dump ----

nlohmann::json Dump() {
    nlohmann::json out = nlohmann::json::object();
    BreakingIceController* game = RunningIce();
    MapController* map = game ? game->MapController() : nullptr;
    if (!game || !map) return out;
    out["phase"] = MiniGame::BreakingIce::ToString(map->Phase());
    int warned = 0;
    int dropped = 0;
    nlohmann::json shaking = nlohmann::json::array();
    for (engine::Transform* t : map->AllIceCube()) {
        const auto* cube = t ? t->GetGameObject()->GetComponent<IceCube>() : nullptr;
        if (!cube) continue;
        if (cube->Shaking()) {
            ++warned;
            shaking.push_back(cube->GetGameObject()->Name());
        }
        if (!cube->Resting() && !cube->Shaking()) ++dropped;
    }
    out["cubesWarned"] = warned;
    out["cubesDropped"] = dropped;
    // What a player sees shaking, by name ("Ice_row_column").
    out["shaking"] = shaking;
    out["pattern"] = map->CurrentPattern();
    PlayerBase* player = game->Player();
    const IceCube* under = player ? map->CubeAt(player->GetTransform().Position()) : nullptr;
    if (under) {
        const char* state = under->Shaking() ? "warning" : (under->Resting() ? "steady" : "down");
        out["playerCube"] = {{"name", under->GetGameObject()->Name()}, {"state", state}};
    } else {
        out["playerCube"] = nullptr;
    }
    out["playerFallen"] = game->PlayerHasFallen();
    if (player) {
        const glm::vec3 p = player->GetTransform().Position();
        // Two decimals are plenty to read a position, and keep the dump stable between runs.
        auto round2 = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
        out["player"] = {
            {"x", round2(p.x)}, {"y", round2(p.y)}, {"z", round2(p.z)}, {"enabled", player->Enabled()}};
    }
    return out;
}

void RegisterBreakingIce() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterFloorTemplates();
    engine::Templates::Register(kTemplateName, [](GameObject& root) { BuildBreakingIce(root); });
}

MiniGameSeam Seam() {
    return {MiniGameMode::BREAKING_ICE,
            kTemplateName,
            RegisterBreakingIce,
            "breakingIce",
            Dump,
            MakeAutoPlayer<MiniGame::BreakingIce::BreakingIceAutoPlayer>};
}

}  // namespace content::breakingice
