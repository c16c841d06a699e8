/*
 * Steers the chicken in fixed steps and keeps its looks, dust and sounds in line with one recorded
 * state. FixedUpdate reads the input and either falls back to idle or calls Move, which maps the
 * stick through the camera's heading and drives the body or the transform. Collisions with ground
 * end a jump, and _isMoving, kept up to date by both paths, tells the landing whether to run or
 * stand. Effects hang on ChangeState, so a new state needs its case there.
 */
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

using MiniGame::PlayerState;

namespace {

constexpr float kFallSpeed = 0.5f;  // sink speed inside a restricting zone

}  // namespace

glm::vec3 UniversalTopDownPlayerController::MoveDirection(glm::vec2 input, const glm::vec3& cameraForward,
                                                          const glm::vec3& cameraUp) {
    // A camera looking straight down has no horizontal forward: its up axis is the heading.
    glm::vec3 ground{cameraForward.x, 0.0f, cameraForward.z};
    // Looking straight down, the forward is (0, -1, 0) and its flattened length is zero, so atan2
    // would have no heading to work with.
    if (glm::dot(ground, ground) < 1e-8f) ground = {cameraUp.x, 0.0f, cameraUp.z};
    // The heading's signed yaw, so a camera turned left turns the stick left too.
    const float yaw = glm::dot(ground, ground) > 0.0f ? std::atan2(ground.x, ground.z) : 0.0f;
    // A camera facing (1, 0, 0) has a yaw of atan2(1, 0), 90 degrees. Stick up (0, 1) becomes (0,
    // 0, 1) and turns into (1, 0, 0), away from the camera. A rotation keeps length, so a half
    // tilt still gives half speed.
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::vec3(input.x, 0.0f, input.y);
}

void UniversalTopDownPlayerController::Start() {
    MiniGameUIManager* ui = MiniGameUIManager::Instance();
    auto* panel = ui ? ui->Get<PanelUniversalTopDownControl>() : nullptr;
    FindCameraAndJoystick("UniversalTopDownPlayerController", "PanelUniversalTopDownControl",
                          panel ? panel->JoyStick() : nullptr);
}

void UniversalTopDownPlayerController::FixedUpdate() {
    if (_isRestrictMovement || !_isAlive) return;
    const glm::vec2 input = SteeringInput();
    if (glm::dot(input, input) < kNoTilt) {
        _isMoving = false;
        // In the air the state is left alone, so releasing the stick does not end a jump; the
        // cleared _isMoving makes the landing choose idle.
        if (IsOnGround) ChangeState(PlayerState::IDLE);
        return;
    }
    Move(input, _moveSpeed);
}

void UniversalTopDownPlayerController::Move(glm::vec2 input, float moveSpeed) {
    if (_isRestrictMovement) return;
    // A jump can be steered but keeps its state until the landing, which brings the run back
    // through _isMoving.
    if (_state != PlayerState::JUMPING) ChangeState(PlayerState::RUN);
    _isMoving = true;

    const glm::vec3 direction = _mainCamera ? MoveDirection(input, _mainCamera->Forward(), _mainCamera->Up())
                                            : glm::vec3(input.x, 0.0f, input.y);
    if (_anim) TurnRenderToward(_anim->GetTransform(), direction);

    if (_moveByRigidbody && _rigidbody) {
        // The vertical speed is the body's own: zeroing it would cancel every jump taken
        // while running and leave the chicken floating over gaps.
        const float vertical = _rigidbody->Velocity().y;
        _rigidbody->SetVelocity({direction.x * moveSpeed, vertical, direction.z * moveSpeed});
    } else {
        engine::Transform& self = GetTransform();
        self.Translate(self.Rotation() * (direction * (moveSpeed * engine::Time::FixedDeltaTime())));
    }
}

void UniversalTopDownPlayerController::OnCollisionEnter(const engine::Collision& collision) {
    PlayerBase::OnCollisionEnter(collision);
    // A dead chicken keeps its fall: the landing must not stand it up again.
    if (_isSafe || !_isAlive || _isRestrictMovement || !IsGround(collision)) return;
    ChangeState(_isMoving ? PlayerState::RUN : PlayerState::IDLE);
}

void UniversalTopDownPlayerController::OnTriggerEnter(engine::Collider* other) {
    PlayerBase::OnTriggerEnter(other);
    if (!other) return;
    const engine::GameObject* zone = other->GetGameObject();
    if (zone->CompareTag(TagHelper::FINISH_LINE)) {
        FinishChallenge();
    } else if (zone->CompareTag(TagHelper::RESTRICT_MOVEMENT)) {
        if (_anim) _anim->ChangeCharacterState(CharacterState::FALL);
        // Replaces the whole velocity, so the run's sideways speed and any upward speed are
        // dropped and the body sinks at 0.5 units per second.
        if (_moveByRigidbody && _rigidbody) _rigidbody->SetVelocity({0.0f, -kFallSpeed, 0.0f});
    }
}

void UniversalTopDownPlayerController::OnFinishChallenge() {
    if (MiniGameController* game = RunningGame::Of(this)) {
        game->GameWin();
    } else {
        engine::Log::Error("UniversalTopDownPlayerController '{}': finished with no running game to win",
                           GetGameObject()->Name());
    }
    // Runs whether or not a game was found, so the chicken dances even when there is nothing to
    // win.
    ChangeState(PlayerState::DANCE);
}

void UniversalTopDownPlayerController::OnEliminate() {
    ChangeState(PlayerState::DIE);
}

void UniversalTopDownPlayerController::ChangeState(PlayerState state) {
    // Move and FixedUpdate ask for RUN or IDLE on every step. Without this test each step would
    // start the look, the dust and another footstep loop again.
    if (state == _state) return;
    // Recorded before the effects, because the footstep loop's condition reads _state and must
    // find RUN there from its first check.
    _state = state;
    switch (state) {
        case PlayerState::IDLE:
            ShowSkin(CharacterState::IDLE);
            ShowDust(false);
            StopMove();
            break;
        case PlayerState::RUN: {
            ShowSkin(CharacterState::RUN);
            ShowDust(true);
            // The footsteps loop for as long as this run lasts.
            engine::Ref<UniversalTopDownPlayerController> self(this);
            // The condition holds a Ref instead of a raw this, since the sound may outlive the
            // controller. It turns false once the player is gone or has left RUN, so no other
            // state has to stop the sound.
            SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Running, [self] {
                const UniversalTopDownPlayerController* player = self.Get();
                return player && player->_state == PlayerState::RUN;
            });
            break;
        }
        // StopMove is not called here, unlike for IDLE, DIE and DANCE, so a jump taken on the run
        // is not halted.
        case PlayerState::JUMPING:
            ShowSkin(CharacterState::IDLE);
            ShowDust(false);
            break;
        case PlayerState::DIE:
            ShowDust(false);
            SoundManager::PlayAudio.Raise(SoundType::SFX_Fall);
            StopMove();
            break;
        case PlayerState::DANCE:
            ShowDust(false);
            ShowSkin(CharacterState::DANCE);
            StopMove();
            break;
        case PlayerState::MAKE_POSE:
            break;  // only recorded
    }
}
