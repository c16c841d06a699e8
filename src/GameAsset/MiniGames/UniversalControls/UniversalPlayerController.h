// What the two universal player controllers share: the main camera and the control panel's
// joystick found at start, the stick-or-keyboard input, the skin turning to face the run,
// the run dust, the ground test of a landing, the jump events' subscription and the
// recorded movement state. Each controller keeps its own jump events, steering and state
// table.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/PlayerState.h"
#include "GameAsset/Skin/CharacterState.h"

namespace engine {
class Joystick;
class ParticleSystem;
class Transform;
}  // namespace engine

class UniversalPlayerController : public PlayerBase {
public:
    MiniGame::PlayerState State() const { return _state; }
    engine::Joystick* JoyStick() const { return _joystick.Get(); }

    // Editor fields.
    void SetMoveSpeed(float unitsPerSecond) { _moveSpeed = unitsPerSecond; }
    float MoveSpeed() const { return _moveSpeed; }
    void SetSmokeRunFX(engine::ParticleSystem* fx);

protected:
    /// The controller's own jump events, which every enabled instance listens to.
    UniversalPlayerController(engine::Event<>& jumpEvent, engine::Event<float>& jumpCustomForceEvent)
        : _jumpEvent(&jumpEvent), _jumpCustomForceEvent(&jumpCustomForceEvent) {}

    void OnEnable() override;
    void OnDisable() override;
    /// Through the state, so that the landing can bring back the run (or the stand) the skin
    /// left for the jump.
    void OnPlayerJump() override;
    /// Moves to the state and shows it; the current state is ignored.
    virtual void ChangeState(MiniGame::PlayerState state) = 0;

    /// Squared stick length that reads as released.
    static constexpr float kNoTilt = 1e-10f;

    /// Takes the main camera and the joystick (null when the panel is missing), warning
    /// under the controller's and the panel's names about each one that is not there.
    void FindCameraAndJoystick(const char* controllerName, const char* panelName, engine::Joystick* joystick);
    /// The joystick's tilt, or the steering keys' when the stick is released.
    glm::vec2 SteeringInput() const;
    /// Turns the skin one fixed step of the way toward facing the direction.
    static void TurnRenderToward(engine::Transform& render, const glm::vec3& direction);
    /// The collision is with a "Ground" or "Walkable" surface.
    static bool IsGround(const engine::Collision& collision);
    /// Shows the look on the skin, when there is one.
    void ShowSkin(CharacterState look);
    /// Starts or stops the run dust, when there is one.
    void ShowDust(bool on);

    engine::Ref<engine::Transform> _mainCamera;
    engine::Ref<engine::Joystick> _joystick;
    engine::Ref<engine::ParticleSystem> _smokeRunFX;
    float _moveSpeed = 1.0f;
    MiniGame::PlayerState _state = MiniGame::PlayerState::IDLE;

private:
    engine::Event<>* _jumpEvent;
    engine::Event<float>* _jumpCustomForceEvent;
};
