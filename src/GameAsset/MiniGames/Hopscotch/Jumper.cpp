/*
 * Carries a bridge character through one hop per order. StartJump takes a target only when no hop
 * is under way and hands it to the IE_Jump coroutine, which does the run-up while the step count
 * is 0, then turns, leaps, glides onto the target and counts the step if the character is still on
 * the ground. Subclasses choose targets with PanelPosition and react through the hooks, called in
 * the order OnRunUpBegin, OnRunUpEnd, OnAimed, OnTakeOff, OnLanded.
 */
#include "GameAsset/MiniGames/Hopscotch/Jumper.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Tween/Tween.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::Hopscotch {

void Jumper::SetAgent(engine::NavMeshAgent* agent) {
    _agent = agent;
}

void Jumper::SetSmokeRunFX(engine::ParticleSystem* fx) {
    _smokeRunFX = fx;
}

HopscotchController* Jumper::Game() const {
    return HopscotchController::Of(this);
}

bool Jumper::PanelPosition(int step, bool left, glm::vec3& out) const {
    const HopscotchController* game = Game();
    const BridgeController* bridge = game ? game->Bridge() : nullptr;
    // Steps count from zero: on a bridge of 5, steps 0 to 4 pass and 5 returns false with out
    // untouched, which PlayerController reads as being past the last step.
    if (!bridge || step < 0 || step >= static_cast<int>(bridge->Steps().size())) return false;
    const BridgeStep& pair = bridge->Steps()[static_cast<size_t>(step)];
    const Glass* glass = left ? pair.LeftGlass.Get() : pair.RightGlass.Get();
    if (!glass) return false;
    out = glass->GetTransform().Position();
    return true;
}

bool Jumper::StartJump(const glm::vec3& target) {
    // A second order during a jump would run two routines on one body and count the step twice.
    if (_isJumping) return false;
    _isJumping = true;
    _jumpTarget = target;
    _warmJump = {};  // its frame goes back to the routines' pool, for the jump below
    StartCoroutine(IE_Jump(target));
    return true;
}

void Jumper::Prewarm() {
    if (!_warmJump.IsValid()) _warmJump = IE_Jump(glm::vec3(0.0f));
}

engine::Routine Jumper::IE_Jump(glm::vec3 target) {
    engine::Transform& transform = GetTransform();
    // The count stays 0 until a landing is counted, so later hops skip the run-up and start from
    // the panel the character stands on.
    if (_currentStep == 0) {
        if (auto* fx = _smokeRunFX.Get()) fx->Play();
        if (_anim) _anim->ChangeCharacterState(CharacterState::RUN);
        engine::NavMeshAgent* agent = _agent.Get();
        const HopscotchController* game = Game();
        if (agent && game) {
            agent->SetEnabled(true);
            agent->SetDestination(game->JumpPosition());
        } else {
            engine::Log::Warning("{} '{}': no navigation agent or game for the run-up; jumping from here",
                                 TypeName(), GetGameObject()->Name());
        }
        OnRunUpBegin();
        // The arrival test below takes zero velocity for arrival, so without this head start it
        // could pass before the agent has begun to move.
        co_await engine::WaitForSeconds(kRunUpSettle);
        engine::Ref<engine::NavMeshAgent> watched(agent);
        auto arrived = engine::WaitUntil([watched] {
            const engine::NavMeshAgent* a = watched.Get();
            // A missing or disabled agent ends the wait too; otherwise the routine would hang here
            // with _isJumping set, and StartJump would refuse every later order.
            return !a || !a->IsActiveAndEnabled() || glm::dot(a->Velocity(), a->Velocity()) == 0.0f;
        });
        co_await arrived;
        // The agent has to let go of the body before the hop moves it directly.
        if (engine::NavMeshAgent* a = _agent.Get()) a->SetEnabled(false);
        if (auto* fx = _smokeRunFX.Get()) fx->Stop();
        OnRunUpEnd();
    }

    if (_anim) _anim->ChangeCharacterState(CharacterState::JUMP);
    const float distance = glm::length(target - transform.Position());
    transform.LookAt(target, {0.0f, 1.0f, 0.0f});
    OnAimed();
    co_await engine::WaitForSeconds(kAimTime);

    Jump(kJumpForce);
    OnTakeOff();
    // Forward at the distance per second, so the hop spans about a second, until the target's
    // depth is reached; then exactly onto the target.
    while (true) {
        transform.Translate(transform.Forward() * (distance * engine::Time::DeltaTime()));
        // Only z is compared, so hops must head toward greater z. From z 2 to z 5 the loop ends on
        // the first frame at 5 or beyond, and the snap removes the overshoot and any sideways
        // remainder.
        if (transform.Position().z >= target.z) {
            transform.SetPosition(target);
            break;
        }
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::WaitForSeconds(kLandTime);

    // Read only after the landing wait, which gives a weak panel time to drop the character; the
    // step then stays uncounted.
    if (IsOnGround) {
        ++_currentStep;
        if (_anim) _anim->ChangeCharacterState(CharacterState::IDLE);
        engine::Ref<Jumper> self(this);
        // The routine does not wait for this tween, so _isJumping is already false when OnLanded
        // runs. PlayerController depends on that to start its last jump from the hook.
        engine::Tween::LocalRotate(&transform, glm::vec3(0.0f), kStraightenTime).OnComplete([self] {
            if (Jumper* jumper = self.Get()) jumper->OnLanded();
        });
    }
    // Through a weak panel the hop simply ends: the character drops into the dead zone.
    _isJumping = false;
}

void Jumper::OnCollisionEnter(const engine::Collision& collision) {
    PlayerBase::OnCollisionEnter(collision);
    const engine::GameObject* other =
        collision.OtherCollider ? collision.OtherCollider->GetGameObject() : collision.Other;
    if (!other || !other->CompareTag(TagHelper::NON_WALKABLE)) return;
    if (_anim) _anim->ChangeCharacterState(CharacterState::FALL);
    SoundManager::PlayAudio.Raise(SoundType::SFX_Fall);
}

}  // namespace MiniGame::Hopscotch
