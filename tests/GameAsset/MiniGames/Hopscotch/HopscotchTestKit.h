// A small glass bridge for tests: a start platform, a few steps of two panels, a finish
// platform, the dead zone below, the player with its camera, bots in a queue, the bot
// manager and the control panel's three parts, built under one root as the template would
// be, then awoken. Helpers read the drawn path and cross the bridge by the buttons.
#pragma once

#include "GameAsset/MiniGames/MiniGameFieldKit.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CharacterAnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/Hopscotch/BotBehavior.h"
#include "GameAsset/MiniGames/Hopscotch/BotManager.h"
#include "GameAsset/MiniGames/Hopscotch/BridgeController.h"
#include "GameAsset/MiniGames/Hopscotch/DeadZone.h"
#include "GameAsset/MiniGames/Hopscotch/EventManager.h"
#include "GameAsset/MiniGames/Hopscotch/FinishLine.h"
#include "GameAsset/MiniGames/Hopscotch/Glass.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/MiniGames/Hopscotch/PlayerController.h"
#include "GameAsset/MiniGames/Hopscotch/UI/PanelControl.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hopscotch_test {

using namespace MiniGame::Hopscotch;

/// The player with its step counter set by hand, for the bot manager's timing.
class StepPlayer : public PlayerController {
public:
    // Writes the inherited counter directly, with no jump or landing. The fixture holds the player
    // as a PlayerController pointer, so a test must build with stepPlayer set and cast down to
    // reach this.
    void SetStep(int step) { _currentStep = step; }
};

// The calls have an order: SetUp makes a sleeping root, BuildBridge fills it, Build wakes it and
// StartByTap begins play. The pointers to the bridge, player, manager and panel are null until
// BuildBridge has run. The event log is a protected base, so tests read its counters as their own.
class GlassBridge : public ::testing::Test, protected MiniGameEventLog {
protected:
    static constexpr const char* kSkinTemplate = "HopscotchTest_Skin";
    // Panels are 1.6 deep, so a spacing of 2.2 leaves 0.6 of open air between one step and the
    // next.
    static constexpr float kStepGap = 2.2f;
    static constexpr float kFirstStepZ = 2.0f;
    // Distance of a panel's centre from the middle line. At 1.6 wide, the right panel covers x
    // from 0.3 to 1.9 and the left one mirrors it, which leaves a gap of 0.6 between them.
    static constexpr float kPanelX = 1.1f;

    void SetUp() override {
        // A fixed seed gives the same random sequence in each run, so a failure can be repeated.
        engine::Random::InitState(11);
        OpenMiniGameField("HopscotchTest", kSkinTemplate);
        MiniGame::EventManager::OnGameStart.Subscribe(this, [this] { ++starts; });

        root = engine::GameObject::Create("HopscotchTest");
        // The root sleeps while parts are added, so the setters can hand over their references
        // before anything awakens. With an active root, components would wake half wired.
        root->SetActive(false);
        controller = root->AddComponent<HopscotchController>();
        defaultMat = engine::Material::Create({0.7f, 0.9f, 1.0f, 0.4f});
        highLightMat = engine::Material::Create({0.4f, 1.0f, 0.6f, 0.8f});
    }

    // Drops only the subscription made in SetUp; those of the event log last until its destructor.
    void TearDown() override {
        MiniGame::EventManager::OnGameStart.Unsubscribe(this);
    }

    // Without a parent the box goes under root. The position is that of the upper face: a height
    // of 1.0 puts the collider's centre at -0.5, so the box fills y from top - 1.0 up to top.
    engine::GameObject* Box(const std::string& name, const glm::vec3& top, const glm::vec3& size,
                            std::string_view tag, engine::GameObject* parent = nullptr) {
        auto* object = engine::GameObject::Create(name, parent ? parent : root);
        object->SetTag(std::string(tag));
        object->GetTransform().SetPosition(top);
        auto* collider = object->AddComponent<engine::BoxCollider>();
        collider->SetSize(size);
        // The object's origin is the top face, where characters stand.
        collider->SetCenter({0.0f, -0.5f * size.y, 0.0f});
        return object;
    }

    // Steps count from 0, so three of them lie at z 2.0, 4.2 and 6.4. The player's own counter is
    // one ahead: after landing on the panel at StepZ(0) it reads 1.
    float StepZ(int i) const { return kFirstStepZ + kStepGap * static_cast<float>(i); }

    /// The bridge of the given steps with everything around it; bots queue behind the player.
    void BuildBridge(int steps, int bots = 0, bool stepPlayer = false) {
        // Covers z from -8 to 0. The first panel begins at 1.2, so the run-up to the jump position
        // at -0.5 stays on solid ground.
        Box("StartPlatform", {0.0f, 0.0f, -4.0f}, {8.0f, 1.0f, 8.0f}, TagHelper::GROUND);
        auto* jump = engine::GameObject::Create("JumpPosition", root);
        jump->GetTransform().SetPosition({0.0f, 0.0f, -0.5f});
        controller->SetJumpPosition(jump);

        auto* bridgeObject = engine::GameObject::Create("Bridge", root);
        bridge = bridgeObject->AddComponent<BridgeController>();
        controller->SetBridge(bridge);
        auto* fxObject = engine::GameObject::Create("GlassBreakFX", bridgeObject);
        fx = fxObject->AddComponent<engine::ParticleSystem>();
        // Otherwise waking the root in Build would set the effect off before any glass breaks.
        fx->PlayOnAwake = false;
        fx->Looping = false;
        bridge->SetGlassBreakFX(fx);
        // Steps are appended from near to far, so an index into Steps() is also the index for
        // StepZ and SafeIsLeft. Keep that order.
        for (int i = 0; i < steps; ++i) {
            BridgeStep step;
            step.LeftGlass = Panel(bridgeObject, "L" + std::to_string(i), {-kPanelX, 0.0f, StepZ(i)});
            step.RightGlass = Panel(bridgeObject, "R" + std::to_string(i), {kPanelX, 0.0f, StepZ(i)});
            bridge->EditSteps().push_back(step);
        }
        // The finish platform is placed from the last panel. With three steps lastZ is 6.4, so the
        // platform runs from 7.9 to 18.9 and the end position at 10.4 lies well inside it.
        const float lastZ = StepZ(steps - 1);
        auto* finish =
            Box("FinishPlatform", {0.0f, 0.0f, lastZ + 7.0f}, {8.0f, 1.0f, 11.0f}, TagHelper::GROUND);
        finish->AddComponent<FinishLine>();
        auto* end = engine::GameObject::Create("EndPosition", root);
        end->GetTransform().SetPosition({0.0f, 0.0f, lastZ + 4.0f});
        controller->SetEndPosition(end);

        auto* dead = engine::GameObject::Create("DeadZone", root);
        dead->GetTransform().SetPosition({0.0f, -12.0f, 10.0f});
        auto* trigger = dead->AddComponent<engine::BoxCollider>();
        trigger->SetSize({60.0f, 4.0f, 120.0f});
        // A trigger reports the body that enters it and does not hold it up, so a faller passes
        // into the zone instead of landing on it.
        trigger->SetIsTrigger(true);
        dead->AddComponent<DeadZone>();

        // The camera is not passed to the player or the controller; its name and tag are all that
        // mark it.
        auto* eye = engine::GameObject::Create("Main Camera", root);
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0.0f, 6.0f, -9.0f});
        camera = eye->AddComponent<engine::Camera>();

        player = stepPlayer
                     ? AddCharacter<StepPlayer>("Player", TagHelper::PLAYER, {0.0f, 0.0f, -2.0f})
                     : AddCharacter<PlayerController>("Player", TagHelper::PLAYER, {0.0f, 0.0f, -2.0f});
        controller->SetPlayer(player);
        controller->EditPlayersAlive().push_back(player);
        auto* managerObject = engine::GameObject::Create("BotManager", root);
        manager = managerObject->AddComponent<BotManager>();
        // Bots stand in rows of five, 1.5 apart. Bot 7 gets x = -3.0 + 1.5 * 2 = 0 and z = -4.0 -
        // 1.5 * 1 = -5.5. The platform ends at z -8, so three rows fit; bot 15 would start at
        // -8.5, past the edge.
        for (int i = 0; i < bots; ++i) {
            const float x = -3.0f + 1.5f * static_cast<float>(i % 5);
            const float z = -4.0f - 1.5f * static_cast<float>(i / 5);
            auto* bot =
                AddCharacter<BotBehavior>("Bot" + std::to_string(i), TagHelper::OTHER_PLAYER, {x, 0.0f, z});
            // The parameter bots is the count and hides the member list, hence this->. A bot must
            // be entered in the fixture's list, the manager's and the controller's list of the
            // living, which already holds the player in front.
            this->bots.push_back(bot);
            manager->EditBots().push_back(bot);
            controller->EditPlayersAlive().push_back(bot);
        }
        BuildPanel();
    }

    // Panels carry the non-walkable tag where the platforms carry the ground tag. They share the
    // same two material objects, so changing one of those materials in a test changes the look of
    // the whole bridge.
    Glass* Panel(engine::GameObject* parent, const std::string& name, const glm::vec3& top) {
        auto* object = Box(name, top, {1.6f, 0.1f, 1.6f}, TagHelper::NON_WALKABLE, parent);
        object->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), defaultMat);
        auto* glass = object->AddComponent<Glass>();
        glass->SetMaterials(defaultMat, highLightMat);
        return glass;
    }

    // T can be any component with SetAgent, here a player or a bot. The object is still asleep
    // under root, so the agent is in place before the character awakens.
    template <class T>
    T* AddCharacter(const std::string& name, std::string_view tag, const glm::vec3& at) {
        auto* object = engine::GameObject::Create(name, root);
        object->SetTag(std::string(tag));
        object->GetTransform().SetPosition(at);
        auto* body = object->AddComponent<engine::Rigidbody>();
        // Without this the upright capsule could tip over on contact.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.1f);
        // Half the height of 1.1, so the object's origin marks the feet and a character placed at
        // y 0 stands on the platform tops.
        capsule->SetCenter({0.0f, 0.55f, 0.0f});
        auto* agent = object->AddComponent<engine::NavMeshAgent>();
        agent->SetSpeed(4.0f);
        auto* character = object->AddComponent<T>();
        character->SetAgent(agent);
        return character;
    }

    // Runs as the last part of BuildBridge, so a test that skips the bridge has no panel for
    // StartByTap to tap.
    void BuildPanel() {
        auto* object = engine::GameObject::Create("PanelControl", root);
        panel = object->AddComponent<PanelControl>();
        content = engine::GameObject::Create("Content", object);
        tapToStart = engine::GameObject::Create("TapToStart", object);
        xRay = engine::GameObject::Create("XRay", object)->AddComponent<engine::Button>();
        panel->SetContent(content);
        panel->SetTapToStart(tapToStart);
        panel->SetBtXRay(xRay);
    }

    /// Awakens everything, as instantiating a template does, and lets the characters settle.
    void Build(float gameTime = 60.0f) {
        // Set while the root still sleeps, so the controller awakens with the right time.
        controller->SetGameTime(gameTime);
        root->SetActive(true);
        rt.StepSeconds(0.5f);
    }

    /// Taps to start and steps through the preview until play has begun.
    void StartByTap() {
        panel->TapToStart();
        // The margin of 0.05 s carries the clock just past the end of the preview, so little play
        // time is used up.
        rt.StepSeconds(BridgeController::kSetupDelay + BridgeController::kPreviewTime + 0.05f);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(controller->IsGameStart());
    }

    /// Breaks every weak panel, so the bots' choice is sure and nobody falls.
    void ShatterWeakPanels() {
        // Switches the object of the weak panel off directly, without a call into Glass, and
        // leaves the safe panel of the step standing.
        for (const BridgeStep& step : bridge->Steps()) {
            Glass* weak = step.LeftGlass->IsWeak() ? step.LeftGlass.Get() : step.RightGlass.Get();
            weak->GetGameObject()->SetActive(false);
        }
    }

    // The index must lie within the bridge, as it is not checked. Only the left panel is read: if
    // it is not weak, the right one is taken to be.
    bool SafeIsLeft(int step) const {
        return !bridge->Steps()[static_cast<size_t>(step)].LeftGlass->IsWeak();
    }

    /// Presses the button of the side and steps until the jump is over.
    void PressAndLand(bool left) {
        if (left) {
            panel->OnClickJumpLeft();
        } else {
            panel->OnClickJumpRight();
        }
        // Waits for the jump flag as well as for a tween on the player, as either may outlast the
        // other. If the press starts neither, no frame runs here and only the two below pass.
        for (int i = 0;
             i < 600 && (player->IsJumping() || engine::Tween::IsTweening(&player->GetTransform())); ++i)
            rt.StepFrames(1);
        rt.StepFrames(2);
    }

    // Counts what was asked for since the fixture was constructed, not since the last press: jump,
    // fall, jump gives 2 for the jump.
    int Count(SoundType type) const {
        int n = 0;
        for (SoundType s : sounds) n += s == type ? 1 : 0;
        return n;
    }

    // First among the members, so it is destroyed after the others. The event log is a base class:
    // it subscribes before the runtime exists and lets go after it is gone.
    engine::Runtime rt;
    engine::GameObject* root = nullptr;
    HopscotchController* controller = nullptr;
    BridgeController* bridge = nullptr;
    engine::ParticleSystem* fx = nullptr;
    engine::Camera* camera = nullptr;
    PlayerController* player = nullptr;
    BotManager* manager = nullptr;
    // Only ever appended to, so a second BuildBridge in one test adds its bots behind the old
    // pointers.
    std::vector<BotBehavior*> bots;
    PanelControl* panel = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* tapToStart = nullptr;
    engine::Button* xRay = nullptr;
    std::shared_ptr<engine::Material> defaultMat;
    std::shared_ptr<engine::Material> highLightMat;
    int starts = 0;
};

}  // namespace hopscotch_test
