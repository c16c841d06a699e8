#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/UI/Joystick.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/UniversalControls/DesktopSteering.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversal3rdPersonControl.h"
#include "GameAsset/Util/TagHelper.h"

using MiniGame::PlayerState;

namespace {

constexpr float kNoTilt = 1e-10f;         // squared stick length that reads as released
constexpr float kRenderTurnRate = 10.0f;  // blend factor per second of the skin's turn

bool IsGround(const engine::Collision& collision) {
    const engine::GameObject* object =
        collision.OtherCollider ? collision.OtherCollider->GetGameObject() : collision.Other;
    return object && (object->CompareTag(TagHelper::GROUND) || object->CompareTag(TagHelper::WALKABLE));
}

}  // namespace

void Universal3rdPersonPlayerController::SetCameraDirection(engine::Transform* pivot) {
    _cameraDirection = pivot;
}
void Universal3rdPersonPlayerController::SetDirectionPointer(engine::Transform* pointer) {
    _directionPointer = pointer;
}
void Universal3rdPersonPlayerController::SetSmokeRunFX(engine::ParticleSystem* fx) {
    _smokeRunFX = fx;
}

void Universal3rdPersonPlayerController::Start() {
    if (engine::Camera* camera = engine::Camera::Main()) {
        _mainCamera = &camera->GetTransform();
    } else {
        engine::Log::Warning(
            "Universal3rdPersonPlayerController '{}': no main camera; steering follows the world axes",
            GetGameObject()->Name());
    }
    MiniGameUIManager* ui = MiniGameUIManager::Instance();
    auto* panel = ui ? ui->Get<PanelUniversal3rdPersonControl>() : nullptr;
    if (panel) _joystick = panel->JoyStick();
    if (!_joystick) {
        engine::Log::Warning(
            "Universal3rdPersonPlayerController '{}': no joystick on PanelUniversal3rdPersonControl; "
            "only the keyboard steers",
            GetGameObject()->Name());
    }
    if (_anim) _playerRender = &_anim->GetTransform();
}

void Universal3rdPersonPlayerController::OnEnable() {
    JumpEvent.Subscribe(this, [this] { Jump(); });
    JumpCustomForceEvent.Subscribe(this, [this](float force) { Jump(force); });
}

void Universal3rdPersonPlayerController::OnDisable() {
    JumpEvent.Unsubscribe(this);
    JumpCustomForceEvent.Unsubscribe(this);
}

void Universal3rdPersonPlayerController::FixedUpdate() {
    const glm::vec2 input = DesktopSteering::Combine(_joystick ? _joystick->Direction() : glm::vec2(0.0f));
    if (glm::dot(input, input) < kNoTilt) {
        if (_isMoving) {
            _isMoving = false;
            ChangeState(StandingState());
        }
        return;
    }
    Move(input, _moveSpeed);
}

void Universal3rdPersonPlayerController::Move(glm::vec2 input, float moveSpeed) {
    if (_isRestrictMovement) return;
    if (IsOnGround) ChangeState(PlayerState::RUN);
    _isMoving = true;

    glm::vec3 direction{input.x, 0.0f, input.y};
    if (_cameraDirection && _directionPointer) {
        engine::Transform& pivot = *_cameraDirection;
        const glm::vec3 cameraForward = _mainCamera ? _mainCamera->Forward() : glm::vec3(0, 0, 1);
        const glm::vec3 flat{cameraForward.x, 0.0f, cameraForward.z};
        // A camera looking straight down has no heading; the pivot keeps its last one.
        if (glm::dot(flat, flat) > 1e-12f) pivot.LookAt(pivot.Position() + flat);
        _directionPointer->SetLocalPosition(direction);
        // The stick's length counts: a half tilt gives half speed.
        direction = _directionPointer->Position() - pivot.Position();
    }

    if (engine::Transform* render = _playerRender.Get()) {
        const glm::quat current = render->Rotation();
        glm::quat target = LookRotation(direction);
        if (glm::dot(current, target) < 0.0f) target = -target;
        const float t = kRenderTurnRate * engine::Time::FixedDeltaTime();
        render->SetRotation(glm::normalize(current * (1.0f - t) + target * t));
    }
    engine::Transform& self = GetTransform();
    self.Translate(self.Rotation() * (direction * (moveSpeed * engine::Time::FixedDeltaTime())));
}

void Universal3rdPersonPlayerController::OnPlayerJump() {
    // Through the state, so that the landing can bring back the run (or the stand) the skin
    // left for the jump.
    ChangeState(PlayerState::JUMPING);
}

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

void Universal3rdPersonPlayerController::OnEliminate() {
    if (_anim) _anim->ChangeCharacterState(CharacterState::DIE);
}

PlayerState Universal3rdPersonPlayerController::StandingState() const {
    MiniGameController* game = RunningGame::Of(this);
    return game && game->IsGameStart() ? PlayerState::MAKE_POSE : PlayerState::IDLE;
}

void Universal3rdPersonPlayerController::ChangeState(PlayerState state) {
    if (state == _state) return;
    _state = state;
    auto skin = [this](CharacterState look) {
        if (_anim) _anim->ChangeCharacterState(look);
    };
    auto dust = [this](bool on) {
        if (engine::ParticleSystem* fx = _smokeRunFX.Get()) on ? fx->Play() : fx->Stop();
    };
    switch (state) {
        case PlayerState::IDLE:
            skin(CharacterState::IDLE);
            dust(false);
            break;
        case PlayerState::RUN:
            skin(CharacterState::RUN);
            dust(true);
            break;
        case PlayerState::JUMPING:
            skin(CharacterState::JUMP_NO_DELAY);
            dust(false);
            break;
        case PlayerState::MAKE_POSE:
            skin(CharacterState::MAKE_POSE);
            dust(false);
            break;
        case PlayerState::DIE:
        case PlayerState::DANCE:
            break;  // only recorded: the elimination and the finish show themselves
    }
}
