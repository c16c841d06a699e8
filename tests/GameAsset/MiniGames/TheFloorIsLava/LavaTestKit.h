// A small floor-is-lava course for tests: the controller with its eliminate manager and
// map, platforms, the lava, waypoints, real bots and a real top-down player, and stand-in
// characters the test finishes or eliminates by hand, all built under one root as a
// template would be, then awoken.
#pragma once

#include "GameAsset/MiniGames/MiniGameFieldKit.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CharacterAnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/EliminateManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/TheFloorIsLava/BotBehavior.h"
#include "GameAsset/MiniGames/TheFloorIsLava/DeadZone.h"
#include "GameAsset/MiniGames/TheFloorIsLava/FinishLine.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MapController.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MoveDirection.h"
#include "GameAsset/MiniGames/TheFloorIsLava/PlayerEliminate.h"
#include "GameAsset/MiniGames/TheFloorIsLava/TheFloorIsLavaController.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "MyLib/SoundManager/SoundManager.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lava_test {

using namespace MiniGame::TheFloorIsLava;

/// A character the test finishes or eliminates by hand.
class Runner : public PlayerBase {
public:
    void SetOnGround(bool onGround) { IsOnGround = onGround; }
};

class LavaCourse : public ::testing::Test, protected MiniGameEventLog {
protected:
    static constexpr const char* kSkinTemplate = "LavaTest_Skin";

    void SetUp() override {
        OpenMiniGameField("LavaTest", kSkinTemplate);
        SoundManager::PlayAudioLoop.Subscribe(this, [this](SoundType type, std::function<bool()> condition) {
            loops.push_back({type, std::move(condition)});
        });
        MiniGame::EventManager::OnGameStart.Subscribe(this, [this] { ++starts; });

        root = engine::GameObject::Create("LavaTest");
        root->SetActive(false);
        controller = root->AddComponent<TheFloorIsLavaController>();
        engine::GameObject::Create("EliminateManager", root)->AddComponent<EliminateManager>();
        auto* mapObject = engine::GameObject::Create("Map", root);
        map = mapObject->AddComponent<MapController>();
        bridges = engine::GameObject::Create("Bridges", mapObject);
        bridges->SetActive(false);
        map->SetBridges(bridges);
        controller->SetMapController(map);
    }

    void TearDown() override {
        SoundManager::PlayAudioLoop.Unsubscribe(this);
        MiniGame::EventManager::OnGameStart.Unsubscribe(this);
        engine::Input::SetMultiTouchEnabled(false);
    }

    /// A ground box whose top is at the height, spanning x and z around the centre.
    engine::GameObject* AddPlatform(const std::string& name, const glm::vec3& topCenter,
                                    const glm::vec2& size) {
        auto* object = engine::GameObject::Create(name, root);
        object->SetTag("Ground");
        object->GetTransform().SetPosition(topCenter - glm::vec3(0.0f, 1.0f, 0.0f));
        object->AddComponent<engine::BoxCollider>()->SetSize({size.x, 2.0f, size.y});
        return object;
    }

    /// The lava: a wide solid slab whose top is at the height.
    void AddLava(float top = -1.0f) {
        auto* object = engine::GameObject::Create("Lava", root);
        object->GetTransform().SetPosition({0.0f, top - 0.5f, 0.0f});
        object->AddComponent<engine::BoxCollider>()->SetSize({60.0f, 1.0f, 60.0f});
        object->AddComponent<DeadZone>();
    }

    /// A waypoint trigger standing on the ground at the point, with its marker drawn.
    MoveDirection* AddWaypoint(const std::string& name, const glm::vec3& at) {
        auto* object = engine::GameObject::Create(name, root);
        object->SetTag("Target");
        object->GetTransform().SetPosition(at + glm::vec3(0.0f, 0.75f, 0.0f));
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        trigger->SetSize({0.6f, 1.5f, 0.6f});
        trigger->SetIsTrigger(true);
        auto* marker = engine::GameObject::Create("Marker", object);
        marker->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                                   engine::Material::Create({1, 1, 0, 1}));
        return object->AddComponent<MoveDirection>();
    }

    /// A finish-line trigger across the course at z.
    void AddFinishLine(float z) {
        auto* line = engine::GameObject::Create("FinishLine", root);
        line->SetTag("Finish Line");
        line->GetTransform().SetPosition({0.0f, 1.0f, z});
        auto* trigger = line->AddComponent<engine::BoxCollider>();
        trigger->SetSize({20.0f, 2.0f, 0.5f});
        trigger->SetIsTrigger(true);
        line->AddComponent<FinishLine>();
    }

    /// A character body (2 units tall, upright) with its feet at the point, and the sinking
    /// component every character carries, disabled.
    engine::GameObject* AddBody(const std::string& name, const std::string& tag, const glm::vec3& feet) {
        auto* object = engine::GameObject::Create(name, root);
        object->SetTag(tag);
        object->GetTransform().SetPosition(feet + glm::vec3(0.0f, 1.0f, 0.0f));
        object->AddComponent<engine::Rigidbody>()->SetConstraints(
            engine::RigidbodyConstraints::FreezeRotation);
        object->AddComponent<engine::CapsuleCollider>();
        object->AddComponent<PlayerEliminate>()->SetEnabled(false);
        return object;
    }

    BotBehavior* AddBot(const std::string& name, const glm::vec3& feet, float speed = 3.0f) {
        auto* bot = AddBody(name, "Other Player", feet)->AddComponent<BotBehavior>();
        bot->SetSpeed(speed);
        Enlist(bot);
        return bot;
    }

    UniversalTopDownPlayerController* AddPlayer(const glm::vec3& feet) {
        auto* player = AddBody("Player", "Player", feet)->AddComponent<UniversalTopDownPlayerController>();
        player->SetMoveByRigidbody(true);
        Enlist(player);
        return player;
    }

    /// A bodiless character tagged "Player" or "Other Player".
    Runner* AddRunner(const std::string& name, const std::string& tag = "Other Player") {
        auto* object = engine::GameObject::Create(name, root);
        object->SetTag(tag);
        auto* runner = object->AddComponent<Runner>();
        Enlist(runner);
        return runner;
    }

    void Enlist(PlayerBase* character) {
        controller->EditPlayersAlive().push_back(character);
        if (!controller->Player() && character->GetGameObject()->CompareTag("Player"))
            controller->SetPlayer(character);
    }

    /// Awakens the course, as instantiating a template does.
    void Build(int places = 3, float gameTime = 60.0f) {
        controller->SetLimitPlayerFinishChallenge(places);
        controller->SetGameTime(gameTime);
        root->SetActive(true);
        rt.StepFrames(1);
    }

    int Count(SoundType type) const {
        int n = 0;
        for (SoundType s : sounds) n += s == type ? 1 : 0;
        return n;
    }

    struct Loop {
        SoundType Type;
        std::function<bool()> Condition;
    };

    engine::Runtime rt;
    engine::GameObject* root = nullptr;
    engine::GameObject* bridges = nullptr;
    TheFloorIsLavaController* controller = nullptr;
    MapController* map = nullptr;
    std::vector<Loop> loops;
    int starts = 0;
};

}  // namespace lava_test
