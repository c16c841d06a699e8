#include "Content/MiniGames/GreenLightRedLight/GreenLightRedLightTemplate.h"

#include <fmt/format.h>

#include <glm/glm.hpp>

#include "Content/MiniGames/GreenLightRedLight/GreenLightMap.h"
#include "Content/MiniGames/GreenLightRedLight/GreenLightPanels.h"
#include "Content/MiniGames/PlayerRig/PlayerRig.h"
#include "Content/Scenery/Scenery.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/EliminateManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/BotBehavior.h"
#include "GameAsset/MiniGames/GreenLightRedLight/DollBehavior.h"
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightAutoPlayer.h"
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightRedLightController.h"
#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"
#include "GameAsset/SO/MiniGameMode.h"
#include "GameAsset/Util/TagHelper.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace content::greenlight {
namespace {

using engine::GameObject;
using MiniGame::GreenLightRedLight::BotBehavior;
using MiniGame::GreenLightRedLight::DollBehavior;
using MiniGame::GreenLightRedLight::GreenLightRedLightController;

constexpr float kGameTime = 60.0f;
constexpr float kPlayerSpeed = 3.0f;
// The start grid: rows behind the start line, columns across the field.
constexpr int kColumns = 7;
constexpr float kColumnStep = 2.8f;
constexpr float kRowStep = 2.2f;
constexpr float kFirstRowZ = -1.6f;
constexpr int kStartRows = 4;

/// The body every character shares: a capsule about the chicken, on a body that does not tip.
/// Bots only ever walk straight up the flat field by moving their transform, so theirs is
/// kinematic: it still meets the finish line and pushes the player, but costs the physics
/// nothing against the ground and each other.
void AddBody(GameObject* character, bool kinematic) {
    content::AddChickenBody(character)->SetIsKinematic(kinematic);
}

/// Sandy puffs kicked up at the feet while running.
engine::ParticleSystem* AddDust(GameObject* character) {
    return scenery::AddRunDust(character, {0.0f, 0.05f, -0.25f}, {0.92f, 0.82f, 0.62f, 0.85f});
}

/// The bots' start marks: six columns, the middle one left free as the player's lane, filled
/// row by row from the start line backwards; a crowd too big for the start area lines up
/// on the field instead.
glm::vec3 BotSpot(int index) {
    constexpr int perRow = kColumns - 1;
    const int row = index / perRow;
    int column = index % perRow;
    if (column >= kColumns / 2) ++column;
    const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(kColumns - 1)) * kColumnStep;
    const float z = row < kStartRows ? kFirstRowZ - kRowStep * static_cast<float>(row)
                                     : kFirstRowZ + kRowStep * static_cast<float>(row - kStartRows + 1);
    return {x, 0.0f, z};
}

/// At the back of the free lane, so the crowd runs ahead in the camera's view.
glm::vec3 PlayerSpot() {
    return {0.0f, 0.0f, kFirstRowZ - kRowStep * static_cast<float>(kStartRows - 1)};
}

Universal3rdPersonPlayerController* BuildPlayer(GameObject* parent, const glm::vec3& at, bool presentation) {
    GameObject* object = GameObject::Create("Player", parent);
    object->SetTag(std::string(TagHelper::PLAYER));
    object->GetTransform().SetLocalPosition(at);
    AddBody(object, false);
    auto* player = AddThirdPersonPlayer(object, kPlayerSpeed, AddDust(object));
    if (presentation) {
        // The camera rides with the player, behind and above, looking up the field at the doll.
        scenery::AddMainCamera(object, {0.0f, 4.2f, -7.5f}, at + glm::vec3(0.0f, 3.0f, 8.0f), 55.0f, 250.0f);
    }
    return player;
}

}  // namespace

void BuildGreenLightRedLight(GameObject& root, const TemplateOptions& options) {
    root.SetName(kTemplateName);
    auto* controller = root.AddComponent<GreenLightRedLightController>();
    controller->SetGameTime(kGameTime);
    GameObject::Create("EliminateManager", &root)->AddComponent<EliminateManager>();

    if (options.Presentation) {
        // A warm, bright afternoon over the sand.
        scenery::AddSkyAndSun(root, "GreenLightSky", {0.38f, 0.66f, 0.98f}, {0.86f, 0.94f, 1.0f},
                              {0.98f, 0.90f, 0.76f}, {55.0f, -25.0f, 0.0f}, 1.05f);
    }

    GameObject* map = GameObject::Create("Map", &root);
    BuildField(map);
    BuildDoll(map);

    GameObject* characters = GameObject::Create("Characters", &root);
    auto* player = BuildPlayer(characters, PlayerSpot(), options.Presentation);
    controller->SetPlayer(player);
    controller->EditPlayersAlive().push_back(player);
    for (int i = 0; i < options.BotCount; ++i) {
        GameObject* object = GameObject::Create(fmt::format("Bot{:02}", i + 1), characters);
        object->SetTag(std::string(TagHelper::OTHER_PLAYER));
        object->GetTransform().SetLocalPosition(BotSpot(i));
        AddBody(object, true);
        auto* bot = object->AddComponent<BotBehavior>();
        bot->SetMoveByRigidbody(false);
        // Placed standing on the flat field, which a kinematic body never reports touching.
        bot->IsOnGround = true;
        bot->SetSmokeRunFX(AddDust(object));
        controller->EditPlayersAlive().push_back(bot);
    }

    if (options.Presentation) BuildPanels(&root);
}

// ---- Console ----

namespace {

GreenLightRedLightController* RunningGame() {
    GamePlayManager* play = GamePlayManager::Instance();
    return play ? dynamic_cast<GreenLightRedLightController*>(play->GameController()) : nullptr;
}

DollBehavior* RunningDoll() {
    GreenLightRedLightController* game = RunningGame();
    return game ? game->GetGameObject()->GetComponentInChildren<DollBehavior>() : nullptr;
}

const char* LightName(const DollBehavior& doll) {
    if (!doll.IsGameStarted()) return "none";
    return doll.GreenLightTime() > 0.0f ? "green" : "red";
}

/// Waits (in simulated time) until the doll shows the light asked for.
engine::CommandResult WaitLight(const engine::Console::Args& args) {
    if (args.size() < 2 || (args[1] != "green" && args[1] != "red")) {
        return engine::CommandResult::Fail("usage: waitlight green|red");
    }
    GreenLightRedLightController* game = RunningGame();
    DollBehavior* doll = RunningDoll();
    if (!game || !doll)
        return engine::CommandResult::Fail("waitlight: no green light, red light game is running");
    // Once the game is decided there is no light left to wait for.
    if (game->IsGameOver()) return engine::CommandResult::Next();
    if (!doll->IsGameStarted()) return engine::CommandResult::Fail("waitlight: the game has not started");
    const bool wantGreen = args[1] == "green";
    const bool isGreen = doll->GreenLightTime() > 0.0f;
    if (wantGreen == isGreen) return engine::CommandResult::Next();
    const float left = isGreen ? doll->GreenLightTime() : doll->RedLightTime();
    // One frame more, so the change has happened when the script goes on.
    return engine::CommandResult::Seconds(static_cast<double>(left) + 1.0 / 60.0);
}

}  // namespace

nlohmann::json Dump() {
    nlohmann::json out = nlohmann::json::object();
    GreenLightRedLightController* game = RunningGame();
    if (!game) return out;
    out["started"] = game->IsGameStart();
    if (DollBehavior* doll = RunningDoll()) out["light"] = LightName(*doll);
    out["playersAlive"] = game->PlayersAlive().size();
    out["shieldArmed"] = game->PlayerShieldEnable();
    if (PlayerBase* player = game->Player()) {
        out["player"] = {{"alive", player->IsAlive()},
                         {"safe", player->IsSafe()},
                         {"z", player->GetTransform().Position().z}};
    }
    const char* result = "none";
    // The player's crossing is the only way to win.
    if (game->IsGameOver()) result = game->Player() && game->Player()->IsSafe() ? "win" : "lose";
    out["result"] = result;
    return out;
}

void RegisterGreenLightRedLight() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Templates::Register(kTemplateName, [](GameObject& root) { BuildGreenLightRedLight(root); });
    engine::Console::Register("waitlight", "waitlight green|red  (wait for the doll's light)", WaitLight);
}

MiniGameSeam Seam() {
    return {MiniGameMode::GREEN_LIGHT_RED_LIGHT,
            kTemplateName,
            RegisterGreenLightRedLight,
            "greenLight",
            Dump,
            MakeAutoPlayer<MiniGame::GreenLightRedLight::GreenLightAutoPlayer>};
}

}  // namespace content::greenlight
