// A small ice floor for tests: the controller and its map over a grid of cubes (each a
// walkable box on the "Ground" layer), the flat ground over them, the water and the dead
// zone below, three patterns (the middle row, the middle column, two corners), characters
// with bodies, all built under one root as a template would be, then awoken.
#pragma once

#include "GameAsset/MiniGames/MiniGameFieldKit.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CharacterAnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/BreakingIce/BotBehavior.h"
#include "GameAsset/MiniGames/BreakingIce/BreakingIceController.h"
#include "GameAsset/MiniGames/BreakingIce/DeadZone.h"
#include "GameAsset/MiniGames/BreakingIce/EventManager.h"
#include "GameAsset/MiniGames/BreakingIce/IceCube.h"
#include "GameAsset/MiniGames/BreakingIce/MapController.h"
#include "GameAsset/MiniGames/BreakingIce/Water.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/LayerMaskHelper.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ice_test {

using namespace MiniGame::BreakingIce;

/// A character that stands still: the player's stand-in.
class Stander : public PlayerBase {};

// Each test gets a fresh fixture. SetUp leaves a finished floor under an inactive root; the test
// then adds its characters and changes any timings, and Build wakes everything together.
// Characters belong before Build, so that the controller already has its player and its list of
// living characters when it wakes.
class IceFloor : public ::testing::Test, protected MiniGameEventLog {
protected:
    static constexpr const char* kSkinTemplate = "IceTest_Skin";
    static constexpr const char* kZoneTemplate = "IceTest_RestrictZone";
    static constexpr const char* kSplashTemplate = "IceTest_Splash";
    // The 3 in CubePlace, the pattern indices below and the 7 in the bot test's WarnAround are
    // written for this size, so a change here must be carried to them.
    static constexpr int kSize = 7;  // cubes a side; the middle one is (3, 3) at the origin
    static constexpr float kSpacing = 2.0f;
    static constexpr float kCubeWidth = 1.9f;  // a seam between cubes, bridged by the ground

    void SetUp() override {
        engine::Renderer::InitNull();
        engine::SaveStore::OpenInMemory();
        // Must come before BuildFloor, which asks for the index of the ground layer for each cube.
        LayerMaskHelper::RegisterLayers();
        engine::Templates::Register(kSkinTemplate, [](engine::GameObject& root) {
            root.AddComponent<engine::Animator>()->SetController(
                engine::CharacterAnimatorController::Shared());
            root.AddComponent<CharacterAnimController>();
        });
        engine::Templates::Register(kZoneTemplate, [](engine::GameObject& root) {
            root.SetTag(std::string(TagHelper::RESTRICT_MOVEMENT));
            auto* box = root.AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            // With its centre 1.5 up, the box reaches from the zone's own origin to 3 above it. A
            // zone placed at a resting cube's height of -0.5 therefore covers y -0.5 to 2.5, where
            // a character standing at y 0 would be. Its width of 1.2 stays inside the 1.9 of the
            // cube.
            box->SetSize({1.2f, 3.0f, 1.2f});
            box->SetCenter({0.0f, 1.5f, 0.0f});
        });
        engine::Templates::Register(kSplashTemplate, [](engine::GameObject& root) {
            auto* fx = root.AddComponent<engine::ParticleSystem>();
            fx->Looping = false;
            fx->Duration = 0.3f;
            // With no steady emission and no looping, the burst of 6 at time 0 is the whole
            // effect. It ends by itself, and the stop action then deactivates the object.
            fx->EmissionRate = 0.0f;
            fx->StartLifetime = {0.5f, 0.5f};
            fx->Bursts = {{0.0f, 6}};
            fx->StopAction = engine::ParticleStopAction::Deactivate;
        });
        engine::SceneManager::RegisterScene("IceTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("IceTest");

        std::vector<SkinInfo> skins;
        skins.emplace_back(1, "Skin", kSkinTemplate, 0, true);
        auto* dataObject = engine::GameObject::Create("DataManager");
        // Kept inactive until the skin list is set, so that the manager does not wake without its
        // data.
        dataObject->SetActive(false);
        dataObject->AddComponent<DataManager>()->SetSkinInfoSO(
            std::make_shared<SkinInfoSO>(std::move(skins)));
        dataObject->SetActive(true);
        // The events are static and outlive the fixture, and the lambdas capture it. Subscribing
        // with this as the key lets TearDown remove exactly these two handlers before the counters
        // go away.
        EventManager::OnMapStartChange.Subscribe(this, [this] { ++starts; });
        EventManager::OnMapReverted.Subscribe(this, [this] { ++reverts; });

        root = engine::GameObject::Create("IceTest");
        // Inactive from the start, so that components added by BuildFloor, AddPlayer and AddBot
        // wait for Build to wake them.
        root->SetActive(false);
        controller = root->AddComponent<BreakingIceController>();
        BuildFloor();
    }

    void TearDown() override {
        EventManager::OnMapStartChange.Unsubscribe(this);
        EventManager::OnMapReverted.Unsubscribe(this);
    }

    // Columns run along x and rows along z, so (3, 3) gives (0, -0.5, 0) and (0, 6) gives (6,
    // -0.5, -6). The cubes are 1 high, which puts their tops at y 0.
    static glm::vec3 CubePlace(int row, int column) {
        return {(static_cast<float>(column) - 3.0f) * kSpacing, -0.5f,
                (static_cast<float>(row) - 3.0f) * kSpacing};
    }

    // Relies on BuildFloor pushing the cubes row by row: (3, 3) is index 24. Both arguments must
    // be 0 to 6, since (0, 7) would quietly name cube (1, 0).
    IceCube* Cube(int row, int column) const { return cubes[static_cast<size_t>(row * kSize + column)]; }

    void BuildFloor() {
        auto* mapObject = engine::GameObject::Create("Map", root);
        map = mapObject->AddComponent<MapController>();
        controller->SetMapController(map);
        map->SetWarningTime(2.0f);
        map->SetHangTime(3.0f);
        map->SetRevertTime(3.0f);
        map->SetCubeSpacing(kSpacing);
        map->SetCubeRestictZonePrefab(kZoneTemplate);
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                auto* object = engine::GameObject::Create(fmt::format("Ice_{}_{}", r, c), mapObject);
                object->SetTag(std::string(TagHelper::WALKABLE));
                object->SetLayer(LayerMaskHelper::LayerIndex(LayerMaskEnum::GROUND));
                object->GetTransform().SetPosition(CubePlace(r, c));
                auto* body = object->AddComponent<engine::Rigidbody>();
                // Kinematic, so gravity and collisions do not move the cube; its position is left
                // to code.
                body->SetIsKinematic(true);
                object->AddComponent<engine::BoxCollider>()->SetSize({kCubeWidth, 1.0f, kCubeWidth});
                auto* cube = object->AddComponent<IceCube>();
                // A resting cube is a disabled one. The bot test also disables cubes to make them
                // steady again.
                cube->SetEnabled(false);
                cubes.push_back(cube);
                map->EditAllIceCube().push_back(&object->GetTransform());
            }
        }
        IceCubeList row, column, corners;
        for (int i = 0; i < kSize; ++i) {
            row.IcesCube.push_back(Cube(3, i));
            column.IcesCube.push_back(Cube(i, 3));
        }
        // The other two corners, (0, 6) and (6, 0), belong to no pattern, which gives tests a
        // place where a player is never dropped.
        corners.IcesCube = {Cube(0, 0), Cube(6, 6)};
        // The order matters: the bot test takes entry 0 as the middle row.
        map->EditPattenList() = {row, column, corners};

        ground = engine::GameObject::Create("Ground", mapObject);
        ground->SetTag(std::string(TagHelper::GROUND));
        ground->GetTransform().SetPosition({0.0f, -0.05f, 0.0f});
        // The slab is 14 by 14 and its top lies at y 0, level with the cubes, so it hides the
        // seams. While it is active it also covers any hole, so a character falls through a
        // dropped cube's place only once the ground is deactivated.
        ground->AddComponent<engine::BoxCollider>()->SetSize({kSize * kSpacing, 0.1f, kSize * kSpacing});
        map->SetGround(ground);
        auto* snowObject = engine::GameObject::Create("Snow", mapObject);
        snow = snowObject->AddComponent<engine::ParticleSystem>();
        // Silent until told to play, so a test that finds it playing knows the map started it.
        snow->PlayOnAwake = false;
        snow->Looping = false;
        map->SetGroundSnowFX(snow);

        auto* waterObject = engine::GameObject::Create("Water", root);
        waterObject->GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
        auto* waterBox = waterObject->AddComponent<engine::BoxCollider>();
        waterBox->SetIsTrigger(true);
        // The water fills y -3.5 to -2.5 and the dead zone below fills -8 to -4, so a falling
        // character meets the water first. Both are triggers and let the body pass, and both are
        // far wider than the floor.
        waterBox->SetSize({40.0f, 1.0f, 40.0f});
        water = waterObject->AddComponent<Water>();
        water->SetWaterSplashFXPrefab(kSplashTemplate);
        auto* deadObject = engine::GameObject::Create("DeadZone", root);
        deadObject->GetTransform().SetPosition({0.0f, -6.0f, 0.0f});
        auto* deadBox = deadObject->AddComponent<engine::BoxCollider>();
        deadBox->SetIsTrigger(true);
        deadBox->SetSize({40.0f, 4.0f, 40.0f});
        deadObject->AddComponent<DeadZone>();
    }

    void AddBody(engine::GameObject* object) {
        auto* body = object->AddComponent<engine::Rigidbody>();
        // Without this the physics could tip the capsule over.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.1f);
        // Half the height of 1.1, so the object's origin is at the feet and a character placed at
        // y 0 stands on the ice.
        capsule->SetCenter({0.0f, 0.55f, 0.0f});
    }

    Stander* AddPlayer(const glm::vec3& at) {
        auto* object = engine::GameObject::Create("Player", root);
        object->SetTag(std::string(TagHelper::PLAYER));
        object->GetTransform().SetPosition(at);
        AddBody(object);
        auto* player = object->AddComponent<Stander>();
        player->SetMoveByRigidbody(true);
        controller->SetPlayer(player);
        // The player goes in both places: as the controller's player and among the living. A bot
        // is added only to the living.
        controller->EditPlayersAlive().push_back(player);
        return player;
    }

    BotBehavior* AddBot(const std::string& name, const glm::vec3& at) {
        auto* object = engine::GameObject::Create(name, root);
        object->SetTag(std::string(TagHelper::OTHER_PLAYER));
        object->GetTransform().SetPosition(at);
        AddBody(object);
        auto* bot = object->AddComponent<BotBehavior>();
        bot->SetMoveByRigidbody(true);
        bot->SetSpeed(3.0f);
        controller->EditPlayersAlive().push_back(bot);
        return bot;
    }

    /// Awakens the whole floor, as instantiating a template does.
    void Build(float gameTime = 60.0f) {
        // Set before the root is activated, so that the time is in place when the controller
        // wakes. The single frame afterwards lets start-up work run before the test goes on.
        controller->SetGameTime(gameTime);
        root->SetActive(true);
        rt.StepFrames(1);
    }

    // The list is a parameter because played and stopped sounds are logged apart, and tests count
    // in both.
    int Count(SoundType type, const std::vector<SoundType>& list) const {
        int n = 0;
        for (SoundType s : list) n += s == type ? 1 : 0;
        return n;
    }

    // As a member it exists before SetUp creates the first engine object and lasts until after
    // TearDown.
    engine::Runtime rt;
    // This and the pointers below are borrowed: the objects belong to the engine's scene, and the
    // fixture never deletes them.
    engine::GameObject* root = nullptr;
    BreakingIceController* controller = nullptr;
    MapController* map = nullptr;
    engine::GameObject* ground = nullptr;
    engine::ParticleSystem* snow = nullptr;
    Water* water = nullptr;
    std::vector<IceCube*> cubes;
    int starts = 0;
    int reverts = 0;
};

}  // namespace ice_test
