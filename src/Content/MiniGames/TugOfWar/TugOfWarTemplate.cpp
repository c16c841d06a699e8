#include "Content/MiniGames/TugOfWar/TugOfWarTemplate.h"

#include <fmt/format.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Content/MiniGames/PlayerRig/PlayerRig.h"
#include "Content/MiniGames/TugOfWar/ArenaMusic.h"
#include "Content/MiniGames/TugOfWar/RopeSpan.h"
#include "Content/MiniGames/TugOfWar/TugOfWarMap.h"
#include "Content/MiniGames/TugOfWar/TugOfWarPanels.h"
#include "Content/Scenery/Scenery.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/TugOfWar/CharacterBehavior.h"
#include "GameAsset/MiniGames/TugOfWar/GroupPlayer.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarAutoPlayer.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"
#include "GameAsset/MiniGames/TugOfWar/UI/PanelControl.h"
#include "GameAsset/MiniGames/TugOfWar/UI/PanelInfo.h"
#include "GameAsset/SO/MiniGameMode.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/Util/TagHelper.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace content::tugofwar {
namespace {

using engine::GameObject;
using MiniGame::TugOfWar::CharacterBehavior;
using MiniGame::TugOfWar::GroupPlayer;
using MiniGame::TugOfWar::TugOfWarController;
using scenery::Paint;
using scenery::Prop;
using L = ArenaLayout;

constexpr float kGameTime = 60.0f;
const glm::vec4 kRopeColor{0.86f, 0.70f, 0.45f, 1.0f};

struct Meshes {
    std::shared_ptr<engine::Mesh> Rod = engine::Mesh::Cylinder(0.5f, 1.0f, 10, true);
    std::shared_ptr<engine::Mesh> Ball = engine::Mesh::Sphere(0.5f, 12, 8, true);
    std::shared_ptr<engine::Mesh> Cube = engine::Mesh::Box();
    std::shared_ptr<engine::Mesh> Cone = engine::Mesh::Cone(0.5f, 1.0f, 12, false);
};

const Meshes& Shared() {
    static const Meshes meshes;
    return meshes;
}

/// Puts an object at a point (and turn) given in the template root's space, whatever lies
/// between them (the turned track, the moving battle) and wherever the root stands.
void Place(GameObject* object, const GameObject& root, const glm::vec3& position,
           const glm::vec3& euler = glm::vec3(0.0f)) {
    engine::Transform& t = object->GetTransform();
    t.SetPosition(root.GetTransform().TransformPoint(position));
    t.SetRotation(root.GetTransform().Rotation() * engine::Transform::Euler(euler));
}

/// The x of a team's member: either side of the rope in turn, the front member on the rope's
/// right as it faces the pit.
float MemberX(bool mySide, int index) {
    const float right = index % 2 == 0 ? -1.0f : 1.0f;
    return (mySide ? right : -right) * L::kSideOffset;
}

float MemberZ(bool mySide, int index) {
    const float z = L::kPitHalf + L::kFrontGap + L::kSpacing * static_cast<float>(index);
    return mySide ? -z : z;
}

/// How far behind its last member a team's anchor sits on the rope.
float AnchorZ(bool mySide, int count) {
    const float z = L::kPitHalf + L::kFrontGap + L::kSpacing * static_cast<float>(count) + 0.2f;
    return mySide ? -z : z;
}

CharacterBehavior* BuildMember(const GameObject& root, GameObject* group, bool mySide, int index,
                               bool isPlayer, bool presentation) {
    GameObject* object = GameObject::Create(
        isPlayer ? std::string("Player") : fmt::format("{}{:02}", mySide ? "Mate" : "Rival", index + 1),
        group);
    object->SetTag(std::string(isPlayer ? TagHelper::PLAYER : TagHelper::OTHER_PLAYER));
    Place(object, root, {MemberX(mySide, index), 0.0f, MemberZ(mySide, index)},
          {0.0f, mySide ? 0.0f : 180.0f, 0.0f});
    content::AddChickenBody(object, L::kRadius);
    auto* member = object->AddComponent<CharacterBehavior>();
    member->SetIsRightSide(index % 2 == 0);
    if (isPlayer && presentation) {
        // A yellow arrow over the player's head: "this one is you".
        Prop(object, "YouArrow", Shared().Cone, Paint({1.0f, 0.85f, 0.15f, 1.0f}, {0.35f, 0.28f, 0.05f}),
             {0.0f, 1.75f, 0.0f}, {0.36f, 0.4f, 0.36f}, {180.0f, 0.0f, 0.0f});
    }
    return member;
}

/// A team in line on the battle, with its anchor at the rope's end behind it.
GroupPlayer* BuildTeam(const GameObject& root, GameObject* battle, TugOfWarController* controller,
                       bool mySide, int count, int playerIndex, bool presentation) {
    GameObject* group = GameObject::Create(mySide ? "MyTeam" : "RivalTeam", battle);
    auto* team = group->AddComponent<GroupPlayer>();
    team->SetIsMySide(mySide);
    for (int i = 0; i < count; ++i) {
        const bool isPlayer = i == playerIndex;
        CharacterBehavior* member = BuildMember(root, group, mySide, i, isPlayer, presentation);
        team->EditPlayers().push_back(member);
        controller->EditPlayersAlive().push_back(member);
        if (isPlayer) controller->SetPlayer(member);
    }
    GameObject* anchor = GameObject::Create("RopeConnect", group);
    Place(anchor, root, {0.0f, L::kRopeHeight, AnchorZ(mySide, count)});
    auto* body = anchor->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(2.0f);
    anchor->AddComponent<engine::SphereCollider>()->SetRadius(0.18f);
    // The rope's end tied in a fat knot.
    Prop(anchor, "Knot", Shared().Ball, Paint(kRopeColor * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f)),
         glm::vec3(0.0f), glm::vec3(0.36f));
    team->SetRopeConnect(body);
    return team;
}

/// The rope as it is pulled: one thick straight piece from anchor to anchor, with the red
/// marker the finish lines watch for tied round its middle.
GameObject* BuildPlayRope(const GameObject& root, GameObject* battle, int myCount, int rivalCount) {
    GameObject* rope = GameObject::Create("RopeFake", battle);
    const float from = AnchorZ(true, myCount);
    const float to = AnchorZ(false, rivalCount);
    GameObject* piece =
        Prop(rope, "Rope", Shared().Rod, Paint(kRopeColor), glm::vec3(0.0f), {0.17f, to - from, 0.17f});
    Place(piece, root, {0.0f, L::kRopeHeight, 0.5f * (from + to)}, {90.0f, 0.0f, 0.0f});

    GameObject* marker = GameObject::Create("Marker", battle);
    marker->SetTag(std::string(TagHelper::FINISH));
    Place(marker, root, {0.0f, L::kRopeHeight, 0.0f});
    marker->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* trigger = marker->AddComponent<engine::BoxCollider>();
    trigger->SetSize({0.2f, 0.2f, 0.2f});
    trigger->SetIsTrigger(true);
    const auto red = Paint({0.95f, 0.18f, 0.22f, 1.0f}, {0.25f, 0.03f, 0.04f});
    GameObject* ribbon =
        Prop(rope, "MarkerRibbon", Shared().Cube, red, glm::vec3(0.0f), {0.1f, 0.75f, 0.34f});
    Place(ribbon, root, {0.0f, L::kRopeHeight - 0.3f, 0.0f});
    GameObject* band = Prop(rope, "MarkerBand", Shared().Rod, red, glm::vec3(0.0f), {0.26f, 0.3f, 0.26f});
    Place(band, root, {0.0f, L::kRopeHeight, 0.0f}, {90.0f, 0.0f, 0.0f});
    return rope;
}

/// The rope once the game is decided: pieces drawn between the two anchors.
GameObject* BuildRealRope(GameObject& root, GroupPlayer* mine, GroupPlayer* rival) {
    GameObject* rope = GameObject::Create("RopeReal", &root);
    std::vector<GameObject*> pieces;
    const auto paint = Paint(kRopeColor);
    for (int i = 0; i < 28; ++i) {
        pieces.push_back(Prop(rope, fmt::format("Piece{:02}", i), Shared().Rod, paint, glm::vec3(0.0f),
                              {0.17f, 1.0f, 0.17f}));
    }
    rope->AddComponent<RopeSpan>()->Setup(mine->RopeConnect()->GetGameObject(),
                                          rival->RopeConnect()->GetGameObject(), L::kPitHalf,
                                          std::move(pieces));
    rope->SetActive(false);
    return rope;
}

}  // namespace

void BuildTugOfWar(GameObject& root, const TemplateOptions& options) {
    root.SetName(kTemplateName);
    auto* controller = root.AddComponent<TugOfWarController>();
    controller->SetGameTime(kGameTime);

    if (options.Presentation) {
        // A warm evening in the hall, the sun low behind the rival team.
        scenery::AddSkyAndSun(root, "TugOfWarSky", {0.42f, 0.36f, 0.78f}, {1.0f, 0.74f, 0.58f},
                              {0.36f, 0.24f, 0.42f}, {42.0f, 150.0f, 0.0f}, 1.1f);
        scenery::AddMainCamera(&root, {3.8f, 14.0f, -19.5f}, {0.0f, -3.0f, 2.5f}, 55.0f, 200.0f);
        root.AddComponent<ArenaMusic>();
    }

    const float playerX = MemberX(true, L::kPlayerIndex);
    engine::BoxCollider* myDeadZone = BuildArena(&root, playerX);

    // The rope's track is turned so that the battle's own +x points at the player's side.
    GameObject* track = GameObject::Create("Track", &root);
    track->GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject* battle = GameObject::Create("Battle", track);
    controller->SetBattle(battle);
    GroupPlayer* mine =
        BuildTeam(root, battle, controller, true, L::kMyTeam, L::kPlayerIndex, options.Presentation);
    GroupPlayer* rival = BuildTeam(root, battle, controller, false, L::kRivalTeam, -1, options.Presentation);
    GameObject* fake = BuildPlayRope(root, battle, L::kMyTeam, L::kRivalTeam);
    controller->SetRopes(BuildRealRope(root, mine, rival), fake);

    if (options.Presentation) BuildPanels(&root, myDeadZone);
}

// ---- Dump ----

namespace {

TugOfWarController* RunningGame() {
    GamePlayManager* play = GamePlayManager::Instance();
    return play ? dynamic_cast<TugOfWarController*>(play->GameController()) : nullptr;
}

}  // namespace

nlohmann::json Dump() {
    nlohmann::json out = nlohmann::json::object();
    TugOfWarController* game = RunningGame();
    if (!game) return out;
    out["displacement"] = game->Displacement();
    out["direction"] = game->Direction();
    out["power"] = game->PowerMultiply();
    nlohmann::json teams = nlohmann::json::object();
    for (const GroupPlayer* team : game->GetGameObject()->GetComponentsInChildren<GroupPlayer>(true)) {
        teams[team->IsMySide() ? "mine" : "rival"] = team->Players().size();
    }
    out["teams"] = teams;
    if (auto* control =
            game->GetGameObject()->GetComponentInChildren<MiniGame::TugOfWar::PanelControl>(true)) {
        out["tutorial"] = control->TutorialVisible();
        out["energyDrinkUsed"] = control->EnergyDrinkUsed();
    }
    if (auto* info = game->GetGameObject()->GetComponentInChildren<MiniGame::TugOfWar::PanelInfo>(true)) {
        out["marker"] = info->MarkerX();
        out["tense"] = info->IsTense();
    }
    if (PlayerBase* player = game->Player()) out["playerAlive"] = player->IsAlive();
    return out;
}

void RegisterTugOfWar() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Templates::Register(kTemplateName, [](GameObject& root) { BuildTugOfWar(root); });
}

MiniGameSeam Seam() {
    return {MiniGameMode::TUG_OF_WAR,
            kTemplateName,
            RegisterTugOfWar,
            "tugOfWar",
            Dump,
            MakeAutoPlayer<MiniGame::TugOfWar::TugOfWarAutoPlayer>};
}

}  // namespace content::tugofwar
