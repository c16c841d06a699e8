#include "Content/MiniGames/TheFloorIsLava/TheFloorIsLavaTemplate.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "Content/MiniGames/PlayerRig/PlayerRig.h"
#include "Content/MiniGames/TheFloorIsLava/FollowCamera.h"
#include "Content/MiniGames/TheFloorIsLava/GroundShadows.h"
#include "Content/MiniGames/TheFloorIsLava/LavaCourse.h"
#include "Content/MiniGames/TheFloorIsLava/LavaPanels.h"
#include "Content/MiniGames/TheFloorIsLava/LavaSplash.h"
#include "Content/MiniGames/TheFloorIsLava/LavaSurface.h"
#include "Content/MiniGames/TheFloorIsLava/MusicLoop.h"
#include "Content/Scenery/Scenery.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/EliminateManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/TheFloorIsLava/BotBehavior.h"
#include "GameAsset/MiniGames/TheFloorIsLava/DeadZone.h"
#include "GameAsset/MiniGames/TheFloorIsLava/LavaAutoPlayer.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MapController.h"
#include "GameAsset/MiniGames/TheFloorIsLava/PlayerEliminate.h"
#include "GameAsset/MiniGames/TheFloorIsLava/TheFloorIsLavaController.h"
#include "GameAsset/MiniGames/TheFloorIsLava/UI/PanelControl.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"
#include "GameAsset/SO/MiniGameMode.h"
#include "GameAsset/Util/LayerMaskHelper.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundType.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace content::lava {
namespace {

using engine::GameObject;
using MiniGame::TheFloorIsLava::BotBehavior;
using MiniGame::TheFloorIsLava::MapController;
using MiniGame::TheFloorIsLava::PlayerEliminate;
using MiniGame::TheFloorIsLava::TheFloorIsLavaController;

constexpr float kGameTime = 60.0f;
constexpr float kPlayerSpeed = 3.6f;
constexpr float kMinBotSpeed = 2.7f;
constexpr float kMaxBotSpeed = 3.2f;
// Behind and high above the chicken, looking down the course.
constexpr glm::vec3 kCameraOffset{0.0f, 13.5f, -6.5f};
constexpr glm::vec3 kCameraLook{0.0f, 0.0f, 3.5f};

/// The body every character shares: a ball about the round chicken on a body that does not
/// tip, simulated, so it can jump and fall; and the sinking it does in the lava, off until
/// then. A ball against the stones is the cheapest contact there is, and a crowd of sixteen
/// stands on them all game long.
void AddBody(GameObject* character) {
    auto* body = character->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* ball = character->AddComponent<engine::SphereCollider>();
    ball->SetRadius(0.42f);
    ball->SetCenter({0.0f, 0.42f, 0.0f});
    character->AddComponent<PlayerEliminate>()->SetEnabled(false);
}

/// Each bot's running speed, as an editor would set it: spread over the range by the golden
/// ratio, so neighbours differ. Fixed, not drawn: building the map (also for the game list's
/// picture) must not disturb the run's random draws.
float BotSpeed(int index) {
    const float spread = std::fmod(0.5f + 0.618034f * static_cast<float>(index), 1.0f);
    return kMinBotSpeed + (kMaxBotSpeed - kMinBotSpeed) * spread;
}

/// Dark, hot puffs from the stones under running feet.
engine::ParticleSystem* AddDust(GameObject* character) {
    return scenery::AddRunDust(character, {0.0f, 0.05f, -0.25f}, {0.45f, 0.38f, 0.36f, 0.8f});
}

}  // namespace

void BuildTheFloorIsLava(GameObject& root, const TemplateOptions& options) {
    root.SetName(kTemplateName);
    auto* controller = root.AddComponent<TheFloorIsLavaController>();
    controller->SetGameTime(kGameTime);
    controller->SetLimitPlayerFinishChallenge(options.Places);
    GameObject::Create("EliminateManager", &root)->AddComponent<EliminateManager>();

    if (options.Presentation) {
        // A smoky volcanic dusk, lit warm from low over the lava.
        scenery::AddSkyAndSun(root, "LavaSky", {0.22f, 0.07f, 0.12f}, {0.98f, 0.52f, 0.26f},
                              {0.30f, 0.08f, 0.04f}, {48.0f, -30.0f, 0.0f}, 1.0f);
        GameObject::Create("Music", &root)->AddComponent<MusicLoop>()->SetTune(SoundType::Music_Lava);
    }

    MapController* map = BuildCourse(&root, options.Places);
    controller->SetMapController(map);
    if (!options.Presentation) {
        if (auto* surface = map->GetGameObject()->GetComponentInChildren<LavaSurface>(true))
            surface->SetEnabled(false);
    }

    // The bots run through one another, as a crowd on narrow stones must: jostling in the
    // air would knock them into the lava by the dozen. The player still bumps into them.
    const int crowd = LayerMaskHelper::LayerIndex(LayerMaskEnum::CHARACTER_NO_COLLISION);
    engine::Physics::IgnoreLayerCollision(crowd, crowd);

    GameObject* characters = GameObject::Create("Characters", &root);
    const std::vector<glm::vec3> spots = StartSpots(options.BotCount);
    GameObject* playerObject = GameObject::Create("Player", characters);
    playerObject->SetTag(std::string(TagHelper::PLAYER));
    playerObject->GetTransform().SetLocalPosition(spots.front());
    AddBody(playerObject);
    UniversalTopDownPlayerController* player =
        AddTopDownPlayer(playerObject, kPlayerSpeed, AddDust(playerObject));
    controller->SetPlayer(player);
    controller->EditPlayersAlive().push_back(player);

    for (int i = 0; i < options.BotCount; ++i) {
        GameObject* object = GameObject::Create(fmt::format("Bot{:02}", i + 1), characters);
        object->SetTag(std::string(TagHelper::OTHER_PLAYER));
        object->SetLayer(crowd);
        object->GetTransform().SetLocalPosition(spots[static_cast<size_t>(i) + 1]);
        AddBody(object);
        auto* bot = object->AddComponent<BotBehavior>();
        bot->SetSpeed(BotSpeed(i));
        bot->SetMoveByRigidbody(false);
        bot->SetSmokeRunFX(AddDust(object));
        controller->EditPlayersAlive().push_back(bot);
    }

    if (options.Presentation) {
        engine::Camera* camera = scenery::AddMainCamera(&root, spots.front() + kCameraOffset,
                                                        spots.front() + kCameraLook, 55.0f, 200.0f);
        auto* follow = camera->GetGameObject()->AddComponent<FollowCamera>();
        follow->SetTarget(&playerObject->GetTransform());
        follow->SetOffset(kCameraOffset);
        characters->AddComponent<GroundShadows>();
        BuildPanels(&root, options.Places);
    }
}

// ---- Console ----

namespace {

TheFloorIsLavaController* RunningGame() {
    GamePlayManager* play = GamePlayManager::Instance();
    return play ? dynamic_cast<TheFloorIsLavaController*>(play->GameController()) : nullptr;
}

/// What the player stands on: a platform's name, "bridge", "lava", or "air" when off the ground;
/// and whether the platform's far edge is within a short jump's run-up.
struct Footing {
    std::string Name = "air";
    bool AtEdge = false;
};

Footing FootingOf(const PlayerBase& player) {
    // How close to the far edge a jump is best taken.
    constexpr float kEdgeRunUp = 0.7f;
    const glm::vec3 feet = player.GetTransform().Position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(feet - glm::vec3(0.0f, 0.1f, 0.0f), 0.2f,
                                                                     engine::Physics::kAllLayers, false)) {
        const GameObject* object = collider->GetGameObject();
        if (object->GetComponent<MiniGame::TheFloorIsLava::DeadZone>()) return {"lava", false};
        if (object->Name().rfind("Bridge", 0) == 0) return {"bridge", false};
        if (object->Name().rfind("Platform", 0) != 0) continue;
        const auto* box = dynamic_cast<const engine::BoxCollider*>(collider);
        const float farEdge = object->GetTransform().Position().z + (box ? 0.5f * box->Size().z : 0.0f);
        return {object->Name(), player.IsOnGround && farEdge - feet.z <= kEdgeRunUp};
    }
    return {};
}

}  // namespace

nlohmann::json Dump() {
    nlohmann::json out = nlohmann::json::object();
    TheFloorIsLavaController* game = RunningGame();
    if (!game) return out;
    out["places"] = game->LimitPlayerFinishChallenge();
    out["placesTaken"] = game->TotalPlayerFinish();
    out["placesLeft"] = game->PlacesLeft();
    const MapController* map = game->MapController();
    out["bridges"] = map && map->BridgesActive();
    int finished = 0;
    int burning = 0;
    for (const PlayerBase* c : game->PlayersAlive()) {
        if (!c || c == game->Player()) continue;
        finished += c->IsSafe() ? 1 : 0;
        burning += c->GetGameObject()->GetComponent<PlayerEliminate>() &&
                           c->GetGameObject()->GetComponent<PlayerEliminate>()->Enabled()
                       ? 1
                       : 0;
    }
    out["botsFinished"] = finished;
    out["botsInLava"] = burning;
    if (PlayerBase* player = game->Player()) {
        const glm::vec3 p = player->GetTransform().Position();
        const auto* sink = player->GetGameObject()->GetComponent<PlayerEliminate>();
        const Footing footing = FootingOf(*player);
        out["player"] = {{"alive", player->IsAlive()},
                         {"safe", player->IsSafe()},
                         {"inLava", sink && sink->Enabled()},
                         {"onGround", player->IsOnGround},
                         {"platform", footing.Name},
                         {"atEdge", footing.AtEdge},
                         {"x", p.x},
                         {"y", p.y},
                         {"z", p.z}};
    }
    return out;
}

void RegisterTheFloorIsLava() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Templates::Register(kTemplateName, [](GameObject& root) { BuildTheFloorIsLava(root); });
}

MiniGameSeam Seam() {
    return {MiniGameMode::THE_FLOOR_IS_LAVA,
            kTemplateName,
            RegisterTheFloorIsLava,
            "lava",
            Dump,
            MakeAutoPlayer<MiniGame::TheFloorIsLava::LavaAutoPlayer>};
}

}  // namespace content::lava
