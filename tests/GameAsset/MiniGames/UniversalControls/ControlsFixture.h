// A small mini-game for the controller tests: a game root with a controller, the player's
// chicken on a floor, the main camera, and a MiniGameUIManager holding one control panel
// with a joystick (bottom-left), a drag area (everywhere else) and a jump button, on a
// 1080x1920 screen so UI units are pixels.
#pragma once

#include "../../Characters/CharacterTestKit.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/PointerEventArea.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UI.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversal3rdPersonControl.h"
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"

// Adds no rules of its own, so the start, win and game-over states the tests see come from the
// base controller, the panel and the player.
class FreeRoamController : public MiniGameController {
protected:
    void OnUpdate() override {}
};

// Opens up the state changes so the state tables can be walked directly.
class Test3rdPerson : public Universal3rdPersonPlayerController {
public:
    using Universal3rdPersonPlayerController::ChangeState;
};
class TestTopDown : public UniversalTopDownPlayerController {
public:
    using UniversalTopDownPlayerController::ChangeState;
};

// A world for one pairing of controller and panel, so the same arena and helpers serve both
// control schemes. SetUp builds it and lets the chicken settle, so a test starts with the chicken
// standing and the game not yet started. The raw pointers are handles into the scene, filled in by
// Build().
template <typename Controller, typename Panel>
class ControlsWorld : public CharacterWorld {
public:
    void SetUp() override {
        CharacterWorld::SetUp();
        // Set before Build() so that the canvas is laid out on this size and one UI unit is one
        // pixel; the fixed press positions depend on it.
        engine::Input::SetScreenSize({1080, 1920});
        CreateDataManager();
        CreateFloor();
        Build();
    }
    void TearDown() override {
        // Input is reached through static calls, so a key that a test left down when an assertion
        // ended it early could carry over into the next one.
        for (engine::KeyCode key :
             {engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::S, engine::KeyCode::D,
              engine::KeyCode::Up, engine::KeyCode::Right, engine::KeyCode::Space}) {
            engine::Input::InjectKey(key, false);
        }
        engine::Input::Reset();
        engine::Input::SetScreenSize({720, 1280});
    }

    void Build() {
        root = engine::GameObject::Create("MiniGame_Test");
        // Kept inactive while the parts are added and linked, so nothing awakens before its
        // references are set; the whole tree is switched on at the end.
        root->SetActive(false);
        game = root->AddComponent<FreeRoamController>();

        auto* character = engine::GameObject::Create("Player", root);
        character->SetTag("Player");
        character->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        body = character->AddComponent<engine::Rigidbody>();
        // Keeps the capsule upright: physics may move the chicken but not tip it over.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        character->AddComponent<engine::CapsuleCollider>();
        player = character->AddComponent<Controller>();
        player->SetMoveSpeed(2.0f);
        auto* dustObject = engine::GameObject::Create("Dust", character);
        dust = dustObject->AddComponent<engine::ParticleSystem>();
        // With this off, dust that is playing was started by the controller, which is what the
        // state tables check.
        dust->PlayOnAwake = false;
        player->SetSmokeRunFX(dust);
        // The pivot and pointer setters belong to the third-person controller. The test is on the
        // base class because Controller is a subclass made for the tests, and if constexpr keeps
        // the calls from being compiled for the top-down world.
        if constexpr (std::is_base_of_v<Universal3rdPersonPlayerController, Controller>) {
            auto* pivot = engine::GameObject::Create("CameraDirection", character);
            auto* pointer = engine::GameObject::Create("DirectionPointer", pivot);
            player->SetCameraDirection(&pivot->GetTransform());
            player->SetDirectionPointer(&pointer->GetTransform());
        }
        game->SetPlayer(player);
        game->EditPlayersAlive().push_back(player);

        // The camera behind and above the chicken, parented to it as the orbit's pivot.
        cameraObject = engine::GameObject::Create("Main Camera", character);
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        // 5 behind and 3 above, an elevation of about 31 degrees; the orbit tests start from these
        // numbers.
        cameraObject->GetTransform().SetLocalPosition({0.0f, 3.0f, -5.0f});
        cameraObject->GetTransform().LookAt(character->GetTransform().Position());

        auto* ui = engine::GameObject::Create("MiniGameUIManager", root);
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<engine::Canvas>();
        ui->AddComponent<MiniGameUIManager>();
        auto* panelObject = engine::GameObject::Create("PanelControl", ui);
        engine::RectTransform::Of(panelObject)->Stretch();
        panel = panelObject->AddComponent<Panel>();

        // Covers the whole panel, the stick's pixels included. It is made before the joystick,
        // which makes the joystick the later sibling, and a press on the stick must go to the
        // stick.
        auto* drag = engine::GameObject::Create("DragArea", panelObject);
        engine::RectTransform::Of(drag)->Stretch();
        drag->AddComponent<engine::Image>();
        dragArea = drag->AddComponent<engine::PointerEventArea>();

        auto* stickObject = engine::GameObject::Create("Joystick", panelObject);
        // Placed 100 pixels in from the bottom-left corner and 400 wide, so it spans 100 to 500 on
        // both axes and its centre is (300, 300). StickCentre() and StickAt() repeat these numbers
        // and must change with them.
        engine::RectTransform::Of(stickObject)->Place({0, 0}, {100, 100}, {400, 400});
        stickObject->AddComponent<engine::Image>();
        joystick = stickObject->AddComponent<engine::Joystick>();
        auto* handle = engine::GameObject::Create("Handle", stickObject);
        engine::RectTransform::Of(handle)->Place({0.5f, 0.5f}, {0, 0}, {120, 120});
        handle->AddComponent<engine::Image>();
        joystick->SetHandle(engine::RectTransform::Find(handle));
        panel->SetJoystick(joystick);
        if constexpr (std::is_same_v<Panel, PanelUniversal3rdPersonControl>)
            panel->SetRotateCameraTrigger(dragArea);

        root->SetActive(true);
        // Settle on the floor so the ground rules hold.
        rt.StepSeconds(1.0f);
    }

    /// The stick's centre (300, 300) and a point at full tilt in the direction.
    static glm::vec2 StickCentre() { return {300.0f, 300.0f}; }
    // Full tilt is 200 pixels, half the stick's width: a tilt of (0, 0.5) gives (300, 400).
    static glm::vec2 StickAt(glm::vec2 tilt) { return StickCentre() + tilt * 200.0f; }

    // Takes two frames, one for the press at the centre, which has no tilt yet, and one for the
    // drag. The pointer stays down afterwards, so the chicken keeps running until ReleaseStick().
    void PressStick(glm::vec2 tilt) {
        engine::UI::Press(StickCentre());
        rt.StepFrames(1);
        engine::UI::MoveTo(StickAt(tilt));
        rt.StepFrames(1);
    }
    void ReleaseStick() {
        engine::UI::Release(StickCentre());
        rt.StepFrames(1);
    }

    // What the skin is showing, which can differ from the controller's own State(): some states
    // are only recorded.
    CharacterState Skin() const { return player->Anim()->CurrentState(); }

    engine::GameObject* root = nullptr;
    engine::GameObject* cameraObject = nullptr;
    FreeRoamController* game = nullptr;
    Controller* player = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::ParticleSystem* dust = nullptr;
    Panel* panel = nullptr;
    engine::Joystick* joystick = nullptr;
    // Created in both worlds, but linked to the panel only in the third-person one, where it turns
    // the camera.
    engine::PointerEventArea* dragArea = nullptr;
};

using ThirdPersonWorld = ControlsWorld<Test3rdPerson, PanelUniversal3rdPersonControl>;
using TopDownWorld = ControlsWorld<TestTopDown, PanelUniversalTopDownControl>;
