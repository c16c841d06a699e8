/*
 * Moves a third-person player by the steering input and keeps its animation in step. Each
 * FixedUpdate either hands the input to Move, which turns it to the camera's heading, rotates the
 * model and shifts the player, or settles a player that has just stopped. Collisions end a jump,
 * and the finish trigger ends the challenge. These paths share _isMoving and _state, and
 * ChangeState matches the skin and dust to the state.
 */
#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversal3rdPersonControl.h"
#include "GameAsset/Util/TagHelper.h"

using MiniGame::PlayerState;

void Universal3rdPersonPlayerController::SetCameraDirection(engine::Transform* pivot) {
    _cameraDirection = pivot;
}
void Universal3rdPersonPlayerController::SetDirectionPointer(engine::Transform* pointer) {
    _directionPointer = pointer;
}

// Without the UI manager or its panel, a null joystick is passed on. The model to turn is taken
// from the animation controller, so without one Move shifts the player but turns nothing.
void Universal3rdPersonPlayerController::Start() {
    MiniGameUIManager* ui = MiniGameUIManager::Instance();
    auto* panel = ui ? ui->Get<PanelUniversal3rdPersonControl>() : nullptr;
    FindCameraAndJoystick("Universal3rdPersonPlayerController", "PanelUniversal3rdPersonControl",
                          panel ? panel->JoyStick() : nullptr);
    if (_anim) _playerRender = &_anim->GetTransform();
}

void Universal3rdPersonPlayerController::FixedUpdate() {
    const glm::vec2 input = SteeringInput();
    // Compares the squared length of the input, so kNoTilt is a squared threshold too.
    if (glm::dot(input, input) < kNoTilt) {
        // The standing state is set once, on the step where movement ends; later idle steps leave
        // the state alone.
        if (_isMoving) {
            _isMoving = false;
            ChangeState(StandingState());
        }
        return;
    }
    Move(input, _moveSpeed);
}

// A restricted player returns before any state changes, so _isMoving keeps its earlier value. In
// the air the player can still be steered, but RUN is not set, which lets the jump state last
// until landing.
void Universal3rdPersonPlayerController::Move(glm::vec2 input, float moveSpeed) {
    if (_isRestrictMovement) return;
    if (IsOnGround) ChangeState(PlayerState::RUN);
    _isMoving = true;

    glm::vec3 direction{input.x, 0.0f, input.y};
    if (_cameraDirection && _directionPointer) {
        engine::Transform& pivot = *_cameraDirection;
        // Without a main camera the heading falls back to world +z. The y part is dropped below,
        // so a tilted camera does not push the player up or down.
        const glm::vec3 cameraForward = _mainCamera ? _mainCamera->Forward() : glm::vec3(0, 0, 1);
        const glm::vec3 flat{cameraForward.x, 0.0f, cameraForward.z};
        // A camera looking straight down has no heading; the pivot keeps its last one.
        if (glm::dot(flat, flat) > 1e-12f) pivot.LookAt(pivot.Position() + flat);
        // The pointer does the rotation: placed at the stick's offset, its world offset from the
        // pivot is the input turned to the camera's heading. This relies on the pointer being an
        // unscaled child of the pivot. With the camera facing +x, a stick at (0, 1) gives (1, 0,
        // 0).
        _directionPointer->SetLocalPosition(direction);
        // The stick's length counts: a half tilt gives half speed.
        direction = _directionPointer->Position() - pivot.Position();
    }

    if (engine::Transform* render = _playerRender.Get()) TurnRenderToward(*render, direction);
    engine::Transform& self = GetTransform();
    self.Translate(self.Rotation() * (direction * (moveSpeed * engine::Time::FixedDeltaTime())));
}

// Only a living player who is not yet safe and is in the jump state lands here, and only on
// ground. Touching a wall in mid-air leaves the jump running. _isMoving then decides between
// running on and standing.
void Universal3rdPersonPlayerController::OnCollisionEnter(const engine::Collision& collision) {
    PlayerBase::OnCollisionEnter(collision);
    if (_state != PlayerState::JUMPING || !_isAlive || _isSafe || !IsGround(collision)) return;
    ChangeState(_isMoving ? PlayerState::RUN : StandingState());
}

void Universal3rdPersonPlayerController::OnTriggerEnter(engine::Collider* other) {
    PlayerBase::OnTriggerEnter(other);
    if (!other || !other->GetGameObject()->CompareTag(TagHelper::FINISH_LINE)) return;
    FinishChallenge();
    // Only a chicken that really reached safety celebrates; a tagged one is about to fall.
    if (_isSafe && _anim) _anim->ChangeCharacterState(CharacterState::DANCE);
}

// Plays the animation directly and leaves _state as it was.
void Universal3rdPersonPlayerController::OnEliminate() {
    if (_anim) _anim->ChangeCharacterState(CharacterState::DIE);
}

// Standing still is a pose once the game has started, and plain idle before that or when no game
// is found.
PlayerState Universal3rdPersonPlayerController::StandingState() const {
    MiniGameController* game = RunningGame::Of(this);
    return game && game->IsGameStart() ? PlayerState::MAKE_POSE : PlayerState::IDLE;
}

// Repeating the current state does nothing, so Move can ask for RUN on each physics step without
// setting the skin and dust again. The state is recorded before the switch, so DIE and DANCE are
// stored even though they show nothing here.
void Universal3rdPersonPlayerController::ChangeState(PlayerState state) {
    if (state == _state) return;
    _state = state;
    switch (state) {
        case PlayerState::IDLE:
            ShowSkin(CharacterState::IDLE);
            ShowDust(false);
            break;
        case PlayerState::RUN:
            ShowSkin(CharacterState::RUN);
            ShowDust(true);
            break;
        case PlayerState::JUMPING:
            ShowSkin(CharacterState::JUMP_NO_DELAY);
            ShowDust(false);
            break;
        case PlayerState::MAKE_POSE:
            ShowSkin(CharacterState::MAKE_POSE);
            ShowDust(false);
            break;
        case PlayerState::DIE:
        case PlayerState::DANCE:
            break;  // only recorded: the elimination and the finish show themselves
    }
}
