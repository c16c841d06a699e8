// Shared set-up of the character tests: a headless world with a skin catalog whose
// templates carry a CharacterAnimController, a floor, and a test character that opens up
// PlayerBase's protected moves.
#pragma once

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
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Skin/CharacterAnimController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Counts the jumps that really happen. The counter sits in the hook PlayerBase calls on a jump, so
// a refused call to Jump leaves it unchanged and tests can tell the two apart.
class TestCharacter : public PlayerBase {
public:
    using PlayerBase::Jump;
    using PlayerBase::Move;
    using PlayerBase::SmoothRotate;
    using PlayerBase::StopMove;

    bool IsRestrictMovement() const { return _isRestrictMovement; }
    int Jumps = 0;

protected:
    void OnPlayerJump() override {
        ++Jumps;
        // Passing the call on keeps the base class's own reaction to a jump, so tests of its
        // effects see the normal behaviour.
        PlayerBase::OnPlayerJump();
    }
};

class CharacterWorld : public ::testing::Test {
protected:
    // The ids have gaps so that an index into the catalog cannot pass for a skin id by accident.
    static constexpr int kSkinIds[] = {3, 7, 11};

    // The save store is opened in memory first, so nothing is read from or left on disk. The
    // templates come next and the empty scene last, so objects made by a test have a loaded scene
    // to live in.
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        for (int id : kSkinIds) {
            // The builder runs later, whenever a skin is instantiated, so it captures the id by
            // value; the loop variable is gone by then.
            engine::Templates::Register(SkinTemplate(id), [id](engine::GameObject& root) {
                root.SetName("Skin " + std::to_string(id));
                root.AddComponent<engine::Animator>()->SetController(
                    engine::CharacterAnimatorController::Shared());
                root.AddComponent<CharacterAnimController>();
            });
        }
        engine::SceneManager::RegisterScene("CharacterTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("CharacterTest");
    }

    // Used both to register the templates and to fill the catalog, so the two names cannot drift
    // apart.
    static std::string SkinTemplate(int id) { return "CharTest_Skin_" + std::to_string(id); }

    /// The data manager with a three-skin catalog, every skin owned, the player wearing 7.
    DataManager* CreateDataManager() {
        // Call this before creating characters: they look for their skin as they come to life, and
        // without a manager they stay bare. The object is inactive until the catalog is set, and
        // the selected skin is written after it has been switched on.
        std::vector<SkinInfo> skins;
        for (int id : kSkinIds) skins.emplace_back(id, "Skin", SkinTemplate(id), 0, true);
        auto* object = engine::GameObject::Create("DataManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<DataManager>();
        manager->SetSkinInfoSO(std::make_shared<SkinInfoSO>(std::move(skins)));
        object->SetActive(true);
        manager->PlayerData()->SelectedSkinID = 7;
        return manager;
    }

    /// A static 20 × 1 × 20 slab whose top is at y = 0.
    engine::GameObject* CreateFloor(const std::string& tag = "Ground") {
        auto* floor = engine::GameObject::Create("Floor");
        floor->SetTag(tag);
        // The box is centred on its object and 1 unit high, so a centre at -0.5 puts the top at 0.
        floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
        return floor;
    }

    /// A capsule character 2 units tall, upright, dropped with its feet at the height.
    TestCharacter* CreateCharacter(const std::string& tag = "Other Player", float feetHeight = 0.5f,
                                   bool moveByRigidbody = true) {
        // Built inactive so that the tag, body and collider are there when the character starts;
        // the tag decides which skin it gets. The object's origin is the capsule's middle, 1 above
        // the feet, so feet at 0.5 mean y = 1.5, and a character resting on the floor has y near
        // 1.
        auto* object = engine::GameObject::Create("Character");
        object->SetActive(false);
        object->SetTag(tag);
        object->GetTransform().SetPosition({0.0f, feetHeight + 1.0f, 0.0f});
        auto* body = object->AddComponent<engine::Rigidbody>();
        // Keeps physics from tipping the capsule over, so only the character's own code turns it.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        object->AddComponent<engine::CapsuleCollider>();
        auto* character = object->AddComponent<TestCharacter>();
        character->SetMoveByRigidbody(moveByRigidbody);
        object->SetActive(true);
        return character;
    }

    engine::Runtime rt;
};
