// A small green-light field for tests: the controller with its eliminate manager, a doll,
// a ground strip along +z, a finish line, bots and stand-in characters whose moving flag
// the test sets, all built under one root as a template would be, then awoken.
#pragma once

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
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/EliminateManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/BotBehavior.h"
#include "GameAsset/MiniGames/GreenLightRedLight/DollBehavior.h"
#include "GameAsset/MiniGames/GreenLightRedLight/EventManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/FinishLine.h"
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightRedLightController.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "MyLib/SoundManager/SoundManager.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace glrl_test {

using namespace MiniGame::GreenLightRedLight;

/// A character the test moves by hand: only its moving flag matters to the catch window.
class Runner : public PlayerBase {
public:
    void SetMoving(bool moving) { _isMoving = moving; }
};

class GreenLightField : public ::testing::Test, protected MiniGameEventLog {
protected:
    static constexpr const char* kSkinTemplate = "GlrlTest_Skin";

    void SetUp() override {
        OpenMiniGameField("GlrlTest", kSkinTemplate);
        EventManager::OnGreenLightShow.Subscribe(this, [this](float time) { greens.push_back(time); });
        EventManager::OnRedLightShow.Subscribe(this, [this] { ++reds; });

        root = engine::GameObject::Create("GreenLightTest");
        root->SetActive(false);
        controller = root->AddComponent<GreenLightRedLightController>();
        engine::GameObject::Create("EliminateManager", root)->AddComponent<EliminateManager>();
    }

    void TearDown() override {
        EventManager::OnGreenLightShow.Unsubscribe(this);
        EventManager::OnRedLightShow.Unsubscribe(this);
    }

    /// A hand-moved character; the first one tagged "Player" becomes the game's player.
    Runner* AddRunner(const std::string& name, const std::string& tag = "Other Player") {
        auto* object = engine::GameObject::Create(name, root);
        object->SetTag(tag);
        auto* runner = object->AddComponent<Runner>();
        Enlist(runner);
        return runner;
    }

    /// A real bot with a body and a capsule, standing on the strip at z.
    BotBehavior* AddBot(const std::string& name, float z = 0.0f, float x = 0.0f) {
        auto* object = engine::GameObject::Create(name, root);
        object->SetTag("Other Player");
        object->GetTransform().SetPosition({x, 1.0f, z});
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        object->AddComponent<engine::CapsuleCollider>();
        auto* bot = object->AddComponent<BotBehavior>();
        Enlist(bot);
        return bot;
    }

    /// A ground strip 40 wide from z = -10 to z = 110 and a finish-line trigger at z.
    void AddFieldWithFinishAt(float z) {
        auto* floor = engine::GameObject::Create("Ground", root);
        floor->SetTag("Ground");
        floor->GetTransform().SetPosition({0.0f, -0.5f, 50.0f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 120.0f});
        auto* line = engine::GameObject::Create("FinishLine", root);
        line->SetTag("Finish Line");
        line->GetTransform().SetPosition({0.0f, 1.0f, z + 0.5f});
        auto* trigger = line->AddComponent<engine::BoxCollider>();
        trigger->SetSize({40.0f, 2.0f, 1.0f});
        trigger->SetIsTrigger(true);
        line->AddComponent<FinishLine>();
    }

    DollBehavior* AddDoll() {
        auto* object = engine::GameObject::Create("Doll", root);
        doll = object->AddComponent<DollBehavior>();
        return doll;
    }

    /// Awakens the whole field, as instantiating a template does.
    void Build(float gameTime = 60.0f) {
        controller->SetGameTime(gameTime);
        root->SetActive(true);
        rt.StepFrames(1);
    }

    void Enlist(PlayerBase* character) {
        controller->EditPlayersAlive().push_back(character);
        if (!controller->Player() && character->GetGameObject()->CompareTag("Player"))
            controller->SetPlayer(character);
    }

    bool InPlayersAlive(const PlayerBase* character) const {
        for (const PlayerBase* c : controller->PlayersAlive()) {
            if (c == character) return true;
        }
        return false;
    }

    int Count(SoundType type) const {
        int n = 0;
        for (SoundType s : sounds) n += s == type ? 1 : 0;
        return n;
    }

    /// Raises a red light by hand and steps until its catch window is open.
    void OpenCatchWindow() {
        EventManager::OnRedLightShow.Raise();
        while (!controller->EliminateModeEnable()) rt.StepFrames(1);
    }

    engine::Runtime rt;
    engine::GameObject* root = nullptr;
    GreenLightRedLightController* controller = nullptr;
    DollBehavior* doll = nullptr;
    std::vector<float> greens;
    int reds = 0;
};

}  // namespace glrl_test
