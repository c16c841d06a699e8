// A small tug-of-war arena for tests, built under one root as a template would be: two
// platforms (tops at y = 0) either side of a pit along z, a pit floor, the rope's track turned
// so the battle's +x points at the player's side (-z), two teams whose members stand in line
// on the battle, their anchors, the marker, both finish lines and both dead zones, then
// awoken. The player is the second of its team.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAsset/MiniGames/MiniGameFieldKit.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CharacterAnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/RectTransform.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/TugOfWar/CharacterBehavior.h"
#include "GameAsset/MiniGames/TugOfWar/FinishLine.h"
#include "GameAsset/MiniGames/TugOfWar/GroupPlayer.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "MyLib/SoundManager/SoundManager.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace tow_test {

using namespace MiniGame::TugOfWar;

/// Where things stand: the pit spans |z| < kPitHalf; members stand kFrontGap from its edge
/// and kSpacing apart.
struct Arena {
    static constexpr float kPitHalf = 2.0f;
    static constexpr float kFrontGap = 1.0f;
    static constexpr float kSpacing = 1.3f;
    static constexpr float kFinish = 4.0f;
    static constexpr float kRopeHeight = 0.6f;
    static constexpr float kDeadZoneDepth = 0.6f;
    static constexpr float kRadius = 0.35f;
};

class TugArena : public ::testing::Test, protected MiniGameEventLog {
protected:
    static constexpr const char* kSkinTemplate = "TowTest_Skin";

    void SetUp() override {
        OpenMiniGameField("TowTest", kSkinTemplate);
        SoundManager::PlayAudioLoop.Subscribe(
            this, [this](SoundType type, std::function<bool()>) { loops.push_back(type); });
        MiniGame::EventManager::OnGameOver.Subscribe(this, [this] { ++overs; });

        root = engine::GameObject::Create("TugOfWarTest");
        root->SetActive(false);
        controller = root->AddComponent<TugOfWarController>();
        auto* track = engine::GameObject::Create("Track", root);
        track->GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        battle = engine::GameObject::Create("Battle", track);
        controller->SetBattle(battle);
        ropeFake = engine::GameObject::Create("RopeFake", battle);
        ropeReal = engine::GameObject::Create("RopeReal", root);
        ropeReal->SetActive(false);
        controller->SetRopes(ropeReal, ropeFake);
    }

    void TearDown() override {
        SoundManager::PlayAudioLoop.Unsubscribe(this);
        MiniGame::EventManager::OnGameOver.Unsubscribe(this);
    }

    /// A solid box tagged as given, its top face at the centre's y plus half the size.
    engine::GameObject* Box(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                            const std::string& tag) {
        auto* object = engine::GameObject::Create(name, root);
        object->SetTag(tag);
        object->GetTransform().SetPosition(center);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        return object;
    }

    /// Both platforms, the pit floor and both dead zones.
    void AddGround() {
        const float half = Arena::kPitHalf;
        Box("MyPlatform", {0.0f, -1.0f, -(half + 10.0f)}, {8.0f, 2.0f, 20.0f}, "Ground");
        Box("RivalPlatform", {0.0f, -1.0f, half + 10.0f}, {8.0f, 2.0f, 20.0f}, "Ground");
        Box("PitFloor", {0.0f, -8.5f, 0.0f}, {8.0f, 1.0f, 40.0f}, "Non Walkable");
        myDeadZone = AddDeadZone("MyDeadZone", -1.0f);
        AddDeadZone("RivalDeadZone", 1.0f);
    }

    /// The abyss edge on one side: a trigger turned a quarter so its x size is its depth.
    engine::BoxCollider* AddDeadZone(const std::string& name, float side) {
        auto* object = engine::GameObject::Create(name, root);
        object->SetTag("Dead Zone");
        object->GetTransform().SetPosition(
            {0.0f, 0.0f, side * (Arena::kPitHalf - 0.5f * Arena::kDeadZoneDepth)});
        object->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({Arena::kDeadZoneDepth, 2.0f, 8.0f});
        box->SetIsTrigger(true);
        return box;
    }

    /// A team of `count` in line on the battle: index 0 nearest the pit. The player's side
    /// stands at -z facing +z; the player is its member `playerIndex` (none when negative).
    GroupPlayer* AddTeam(bool mySide, int count, int playerIndex = -1, float frontGap = Arena::kFrontGap) {
        auto* group = engine::GameObject::Create(mySide ? "MyTeam" : "RivalTeam", battle);
        auto* team = group->AddComponent<GroupPlayer>();
        team->SetIsMySide(mySide);
        const float side = mySide ? -1.0f : 1.0f;
        for (int i = 0; i < count; ++i) {
            const bool isPlayer = i == playerIndex;
            auto* object = engine::GameObject::Create(
                isPlayer ? "Player" : (mySide ? "Mate" : "Rival") + std::to_string(i), group);
            object->SetTag(isPlayer ? "Player" : "Other Player");
            const float x = i % 2 == 0 ? -0.45f : 0.45f;
            object->GetTransform().SetPosition(
                {x * -side, 0.0f, side * (Arena::kPitHalf + frontGap + Arena::kSpacing * i)});
            object->GetTransform().SetEulerAngles({0.0f, mySide ? 0.0f : 180.0f, 0.0f});
            auto* body = object->AddComponent<engine::Rigidbody>();
            body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
            auto* capsule = object->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(Arena::kRadius);
            capsule->SetHeight(1.1f);
            capsule->SetCenter({0.0f, 0.55f, 0.0f});
            auto* member = object->AddComponent<CharacterBehavior>();
            member->SetIsRightSide(i % 2 == 0);
            team->EditPlayers().push_back(member);
            controller->EditPlayersAlive().push_back(member);
            if (isPlayer) controller->SetPlayer(member);
        }
        auto* anchorObject = engine::GameObject::Create("Anchor", group);
        anchorObject->GetTransform().SetPosition(
            {0.0f, Arena::kRopeHeight, side * (Arena::kPitHalf + frontGap + Arena::kSpacing * count)});
        auto* anchor = anchorObject->AddComponent<engine::Rigidbody>();
        anchor->SetIsKinematic(true);
        anchorObject->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
        team->SetRopeConnect(anchor);
        return team;
    }

    /// The marker on the rope and the two lines kFinish either side of it.
    void AddFinishLines() {
        auto* marker = engine::GameObject::Create("Marker", battle);
        marker->SetTag("Finish");
        marker->GetTransform().SetLocalPosition({0.0f, Arena::kRopeHeight, 0.0f});
        marker->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* box = marker->AddComponent<engine::BoxCollider>();
        box->SetSize({0.2f, 0.2f, 0.2f});
        box->SetIsTrigger(true);
        for (float side : {-1.0f, 1.0f}) {
            auto* line = engine::GameObject::Create(side < 0 ? "AllyLine" : "RivalLine", root);
            line->GetTransform().SetPosition({0.0f, Arena::kRopeHeight, side * Arena::kFinish});
            auto* trigger = line->AddComponent<engine::BoxCollider>();
            trigger->SetSize({8.0f, 3.0f, 0.3f});
            trigger->SetIsTrigger(true);
            line->AddComponent<FinishLine>()->SetIsAllyFinishLine(side < 0);
        }
    }

    /// The usual arena: ground, lines, a team of five with the player second, a rival seven
    /// (too many to be cut down to three before the marker crosses a line).
    void AddUsualArena() {
        AddGround();
        AddFinishLines();
        mine = AddTeam(true, 5, 1);
        rival = AddTeam(false, 7);
    }

    /// Awakens everything, as instantiating a template does.
    void Build(float gameTime = 60.0f) {
        controller->SetGameTime(gameTime);
        root->SetActive(true);
        rt.StepFrames(1);
    }

    int Count(SoundType type) const {
        int n = 0;
        for (SoundType s : sounds) n += s == type ? 1 : 0;
        return n;
    }
    int LoopCount(SoundType type) const {
        int n = 0;
        for (SoundType s : loops) n += s == type ? 1 : 0;
        return n;
    }

    engine::Runtime rt;
    engine::GameObject* root = nullptr;
    engine::GameObject* battle = nullptr;
    engine::GameObject* ropeFake = nullptr;
    engine::GameObject* ropeReal = nullptr;
    engine::BoxCollider* myDeadZone = nullptr;
    TugOfWarController* controller = nullptr;
    GroupPlayer* mine = nullptr;
    GroupPlayer* rival = nullptr;
    std::vector<SoundType> loops;
    int overs = 0;
};

}  // namespace tow_test
