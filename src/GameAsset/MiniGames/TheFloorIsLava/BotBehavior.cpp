#include "GameAsset/MiniGames/TheFloorIsLava/BotBehavior.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/Shared/GameRandom.h"
#include "GameAsset/MiniGames/Shared/StateChange.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MapController.h"
#include "GameAsset/MiniGames/TheFloorIsLava/TheFloorIsLavaController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::TheFloorIsLava {

namespace {

bool IsGround(const engine::Collision& collision) {
    const engine::GameObject* object =
        collision.OtherCollider ? collision.OtherCollider->GetGameObject() : collision.Other;
    return object && (object->CompareTag(TagHelper::WALKABLE) || object->CompareTag(TagHelper::GROUND));
}

}  // namespace

void BotBehavior::OnEnable() {
    MiniGame::EventManager::OnGameStart.Subscribe(this, [this] { OnGameStart(); });
}

void BotBehavior::OnDisable() {
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
}

void BotBehavior::OnGameStart() {
    auto* game = RunningGame::As<TheFloorIsLavaController>(this);
    const MapController* map = game ? game->MapController() : nullptr;
    _target = map ? map->GetStartTarget() : nullptr;
    ChangeState(BotState::RUN);
}

glm::vec3 BotBehavior::Heading() const {
    const MoveDirection* target = _target.Get();
    const glm::vec3 toTarget =
        target ? MiniGame::HorizontalDirection(GetTransform().Position(), target->GetTransform().Position())
               : glm::vec3(0.0f);
    return toTarget + _dumbDirection;
}

void BotBehavior::FixedUpdate() {
    if (_isRestrictMovement) return;
    switch (_state) {
        case BotState::RUN:
        case BotState::JUMPING:
            MoveAlongHeading();
            break;
        case BotState::WAIT_TO_JUMP: {
            const MoveDirection* target = _target.Get();
            if (!target) break;
            const glm::vec3 d = target->GetTransform().Position() - GetTransform().Position();
            if (glm::length(glm::vec2(d.x, d.z)) > _maxJumpDistance) break;  // too far: it stands
            // A jump that would be refused (a moment off the ground, or just after the last
            // jump) would send the bot running off the edge: it waits for its footing instead.
            if (!IsOnGround || !_canJump) break;
            Jump();
            MoveAlongHeading();
            ChangeState(BotState::JUMPING);
            break;
        }
        case BotState::IDLE:
        case BotState::DANCE:
            break;
    }
}

void BotBehavior::MoveAlongHeading() {
    const glm::vec3 heading = Heading();
    Move({heading.x, heading.z}, _speed);
}

void BotBehavior::Move(glm::vec2 input, float moveSpeed) {
    if (_isRestrictMovement) return;
    const float length = glm::length(input);
    const glm::vec2 direction = length > 1e-5f ? input / length : glm::vec2(0.0f);
    SmoothRotate({direction.x, 0.0f, direction.y});
    engine::Transform& transform = GetTransform();
    transform.Translate(transform.Forward() * (engine::Time::FixedDeltaTime() * moveSpeed));
    _isMoving = true;
}

void BotBehavior::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    const engine::GameObject* zone = other->GetGameObject();
    if (zone->CompareTag(TagHelper::FINISH_LINE)) {
        // Finishing takes the place of the base rules: a bot over the line is done.
        FinishChallenge();
        SetEnabled(false);
        return;
    }
    PlayerBase::OnTriggerEnter(other);
    // Triggers reach a bot that is out of the game as well; it follows no waypoint any more.
    if (!_isAlive || !zone->CompareTag(TagHelper::TARGET)) return;
    // Any waypoint the bot passes through counts, not only the one it was heading for.
    if (const auto* waypoint = zone->GetComponent<MoveDirection>()) NextTarget(*waypoint);
}

void BotBehavior::NextTarget(const MoveDirection& waypoint) {
    _dumbDirection = engine::Random::Value() < kDumbChance
                         ? glm::vec3(engine::Random::Range(-1.0f, 1.0f), 0.0f, 0.0f)
                         : glm::vec3(0.0f);
    _target = waypoint.GetMoveTarget();
    if (_target) {
        ChangeState(BotState::RUN);
        return;
    }
    _target = waypoint.GetJumpTarget();
    ChangeState(_target ? BotState::WAIT_TO_JUMP : BotState::IDLE);
}

void BotBehavior::OnCollisionEnter(const engine::Collision& collision) {
    PlayerBase::OnCollisionEnter(collision);
    // Landed: it runs on toward the same target (an eliminated bot lands where it is).
    if (!_isRestrictMovement && !_isSafe && _isAlive && _state == BotState::JUMPING && IsGround(collision))
        ChangeState(BotState::RUN);
}

void BotBehavior::OnFinishChallenge() {
    ChangeState(BotState::DANCE);
    // A finished bot dances where it stands for the rest of the game: held in place, it costs
    // the physics nothing, where a simulated body would have its footing tested every step.
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
}

void BotBehavior::OnEliminate() {
    // An eliminated bot stands where it is: no more dust behind it.
    if (auto* fx = _smokeRunFX.Get()) fx->Stop();
}

void BotBehavior::ChangeState(BotState state) {
    if (!MiniGame::ChangeState(_state, state)) return;
    CharacterState look = CharacterState::IDLE;
    bool dust = false;
    switch (state) {
        case BotState::RUN:
            look = CharacterState::RUN;
            dust = true;
            break;
        case BotState::DANCE:
            look = CharacterState::DANCE;
            break;
        case BotState::IDLE:
        case BotState::WAIT_TO_JUMP:
        case BotState::JUMPING:
            break;
    }
    if (_anim) _anim->ChangeCharacterState(look);
    if (auto* fx = _smokeRunFX.Get()) dust ? fx->Play() : fx->Stop();
}

}  // namespace MiniGame::TheFloorIsLava
