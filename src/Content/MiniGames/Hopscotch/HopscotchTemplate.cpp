/*
 * Assembles the whole glass bridge game under a root object and reports on it while it runs.
 * BuildHopscotch adds the controller first, because the map is wired into it and the jumpers are
 * then entered in its list. Dump keeps nothing of its own: it finds the live controller through
 * GamePlayManager and reads the bridge, panel and characters from there. RegisterHopscotch and
 * Seam are how the shared mini-game table reaches these functions.
 */
#include "Content/MiniGames/Hopscotch/HopscotchTemplate.h"

#include <fmt/format.h>

#include <glm/glm.hpp>

#include "Content/MiniGames/Hopscotch/HopscotchMap.h"
#include "Content/MiniGames/Hopscotch/HopscotchPanels.h"
#include "Content/MiniGames/PlayerRig/PlayerRig.h"
#include "Content/Scenery/Scenery.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/Hopscotch/BotBehavior.h"
#include "GameAsset/MiniGames/Hopscotch/BotManager.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchAutoPlayer.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/MiniGames/Hopscotch/PlayerController.h"
#include "GameAsset/MiniGames/Hopscotch/UI/PanelControl.h"
#include "GameAsset/SO/MiniGameMode.h"
#include "GameAsset/Util/LayerMaskHelper.h"
#include "GameAsset/Util/TagHelper.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace content::hopscotch {
namespace {

using engine::GameObject;
using MiniGame::Hopscotch::BotBehavior;
using MiniGame::Hopscotch::BotManager;
using MiniGame::Hopscotch::HopscotchController;
using MiniGame::Hopscotch::Jumper;
using MiniGame::Hopscotch::PlayerController;

constexpr float kGameTime = 60.0f;
constexpr float kRunSpeed = 3.2f;
// The queue on the start platform: rows of five behind the player, who stands in front.
constexpr int kQueueColumns = 5;
// Five columns 1.4 apart span x from -2.8 to 2.8. With capsules 0.32 in radius, neighbours start
// 0.76 clear of each other.
constexpr float kQueueColumnStep = 1.4f;
constexpr float kQueueRowStep = 1.6f;
// The rows run back from here toward BridgeLayout::kStartBackZ at -11. The fifth row stands at z =
// -10.6, so 25 bots fit; a sixth row would be at -12.2, behind the platform's edge.
constexpr float kQueueFrontZ = -4.2f;
constexpr float kPlayerZ = -2.4f;

/// The body, collider and run-up agent every jumper shares; characters pass through each
/// other, so a crowd on the platform or two bots on one panel never shove anyone off.
template <class T>
T* BuildJumper(GameObject* parent, const std::string& name, std::string_view tag, const glm::vec3& at) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetTag(std::string(tag));
    object->SetLayer(LayerMaskHelper::LayerIndex(LayerMaskEnum::CHARACTER_NO_COLLISION));
    object->GetTransform().SetLocalPosition(at);
    // Slimmer than the default radius of 0.35, as jumpers share small panels.
    content::AddChickenBody(object, 0.32f);
    auto* agent = object->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(kRunSpeed);
    agent->SetAcceleration(12.0f);
    agent->SetAngularSpeed(540.0f);
    auto* jumper = object->AddComponent<T>();
    // T must offer this setter and the two below. The jumper is told not to move by its rigid body
    // and is given the agent, whose speed is already set, for the run-up.
    jumper->SetMoveByRigidbody(false);
    jumper->SetAgent(agent);
    jumper->SetSmokeRunFX(scenery::AddRunDust(object, {0.0f, 0.05f, -0.25f}, {0.80f, 0.76f, 0.86f, 0.8f}));
    return jumper;
}

glm::vec3 QueueSpot(int index) {
    const int row = index / kQueueColumns;
    const int column = index % kQueueColumns;
    const float x =
        (static_cast<float>(column) - 0.5f * static_cast<float>(kQueueColumns - 1)) * kQueueColumnStep;
    return {x, 0.02f, kQueueFrontZ - kQueueRowStep * static_cast<float>(row)};
}

}  // namespace

// The order matters: the controller must exist before BuildMap and the jumpers use it. The panels
// go under the same root, where Dump looks for PanelControl among the controller's children.
void BuildHopscotch(GameObject& root, const TemplateOptions& options) {
    root.SetName(kTemplateName);
    auto* controller = root.AddComponent<HopscotchController>();
    controller->SetGameTime(kGameTime);
    // The jumpers' own layer passes through itself, and only through itself.
    const int jumperLayer = LayerMaskHelper::LayerIndex(LayerMaskEnum::CHARACTER_NO_COLLISION);
    // This is a setting of the physics world and not of this root, so building the game again just
    // sets the same pair once more.
    engine::Physics::IgnoreLayerCollision(jumperLayer, jumperLayer);

    if (options.Presentation) {
        // A festival night: indigo overhead, a warm pink glow low on the horizon.
        scenery::AddSkyAndSun(root, "HopscotchSky", {0.12f, 0.12f, 0.36f}, {0.92f, 0.52f, 0.68f},
                              {0.06f, 0.05f, 0.16f}, {52.0f, 25.0f, 0.0f}, 1.1f);
        // Fixed above and behind the start, framing the next steps; it follows the player
        // along the bridge from the second jump on.
        GameObject* eye = GameObject::Create("CameraRig", &root);
        scenery::AddMainCamera(eye, {0.0f, 9.0f, -11.0f}, {0.0f, -1.0f, 1.8f}, 60.0f, 250.0f);
    }

    BuildMap(&root, controller, options.Presentation);

    GameObject* characters = GameObject::Create("Characters", &root);
    auto* player =
        BuildJumper<PlayerController>(characters, "Player", TagHelper::PLAYER, {0.0f, 0.02f, kPlayerZ});
    controller->SetPlayer(player);
    // The player goes in ahead of the bots, which follow in queue order. A bot is listed twice,
    // here for the rules and in the manager that runs the bots, so a new kind of bot has to be
    // added to both.
    controller->EditPlayersAlive().push_back(player);
    auto* manager = GameObject::Create("BotManager", &root)->AddComponent<BotManager>();
    for (int i = 0; i < options.BotCount; ++i) {
        auto* bot = BuildJumper<BotBehavior>(characters, fmt::format("Bot{:02}", i + 1),
                                             TagHelper::OTHER_PLAYER, QueueSpot(i));
        manager->EditBots().push_back(bot);
        controller->EditPlayersAlive().push_back(bot);
    }

    if (options.Presentation) BuildPanels(&root);
}

// ---- Dump ----

namespace {

// Gives null both when no game is running and when the running one is a different mini-game, since
// the cast then fails.
HopscotchController* RunningGame() {
    GamePlayManager* play = GamePlayManager::Instance();
    return play ? dynamic_cast<HopscotchController*>(play->GameController()) : nullptr;
}

}  // namespace

// Returns an empty object unless this game is running with a bridge. Readers must allow for
// missing keys: the panel's three are left out when the game was built without presentation, and
// "player" is left out when there is no PlayerController.
nlohmann::json Dump() {
    nlohmann::json out = nlohmann::json::object();
    HopscotchController* game = RunningGame();
    const MiniGame::Hopscotch::BridgeController* bridge = game ? game->Bridge() : nullptr;
    if (!bridge) return out;
    const auto& steps = bridge->Steps();
    out["steps"] = steps.size();
    out["setUp"] = bridge->IsSetUp();
    if (const auto* panel =
            game->GetGameObject()->GetComponentInChildren<MiniGame::Hopscotch::PanelControl>()) {
        out["waitingForTap"] = panel->WaitingForTap();
        out["jumpButtons"] = panel->ContentShown();
        out["xRayAvailable"] = panel->XRayAvailable();
    }
    auto* player = dynamic_cast<PlayerController*>(game->Player());
    out["currentStep"] = player ? player->CurrentStep() : 0;
    // What anyone watching can see: which panels lie broken, which glow, which were stood on.
    nlohmann::json shattered = nlohmann::json::array();
    nlohmann::json lit = nlohmann::json::array();
    nlohmann::json proven = nlohmann::json::array();
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto* left = steps[i].LeftGlass.Get();
        const auto* right = steps[i].RightGlass.Get();
        // Names the side of one step that passes a test, skipping a missing glass. The left is
        // asked first, so a step where both sides pass also reads "left".
        const auto side = [](const MiniGame::Hopscotch::Glass* l, const MiniGame::Hopscotch::Glass* r,
                             auto test) {
            if (l && test(*l)) return "left";
            if (r && test(*r)) return "right";
            return "none";
        };
        // A broken panel is recognised by its own object being switched off. ActiveSelf ignores
        // the parents, so hiding the whole bridge would not make its panels count as shattered.
        shattered.push_back(
            side(left, right, [](const auto& g) { return !g.GetGameObject()->ActiveSelf(); }));
        lit.push_back(side(left, right, [](const auto& g) { return g.IsHighlighted(); }));
        proven.push_back(side(left, right, [](const auto& g) { return g.IsCorrect(); }));
    }
    out["shattered"] = shattered;
    out["lit"] = lit;
    out["proven"] = proven;
    int botsOnBridge = 0;
    int botsFinished = 0;
    // Only characters still in the controller's list are counted, and the cast passes over the
    // player.
    for (const PlayerBase* character : game->PlayersAlive()) {
        const auto* bot = dynamic_cast<const BotBehavior*>(character);
        if (!bot) continue;
        botsFinished += bot->IsSafe() ? 1 : 0;
        // The conditional binds more loosely than &&, so all three tests decide the 1. A finished
        // bot counts above and not here, and one still on the start platform, with a step count of
        // 0, counts in neither.
        botsOnBridge += bot->IsAlive() && !bot->IsSafe() && bot->StepCount() > 0 ? 1 : 0;
    }
    out["botsOnBridge"] = botsOnBridge;
    out["botsFinished"] = botsFinished;
    if (player) {
        // Panel tops lie at y = 0, so a clearly negative y means the player is falling.
        out["player"] = {{"alive", player->IsAlive()},
                         {"safe", player->IsSafe()},
                         {"jumping", player->IsJumping()},
                         {"y", player->GetTransform().Position().y},
                         {"z", player->GetTransform().Position().z}};
    }
    return out;
}

// The flag makes repeated calls harmless. The template builds with the default options, so a game
// opened through it has 14 bots and full presentation; benches with other options call
// BuildHopscotch directly.
void RegisterHopscotch() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Templates::Register(kTemplateName, [](GameObject& root) { BuildHopscotch(root); });
}

// The values are matched to MiniGameSeam's fields by position, so their order must follow the
// struct.
MiniGameSeam Seam() {
    return {MiniGameMode::HOPSCOTCH,
            kTemplateName,
            RegisterHopscotch,
            "hopscotch",
            Dump,
            MakeAutoPlayer<MiniGame::Hopscotch::HopscotchAutoPlayer>};
}

}  // namespace content::hopscotch
