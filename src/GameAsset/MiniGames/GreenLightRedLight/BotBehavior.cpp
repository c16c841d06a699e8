/*
 * Drives a bot from the two light events through a small state machine. Green starts a delayed
 * coroutine that ends in RUN, red usually leads to MAKE_POSE, and FixedUpdate calls Move only
 * while the state is RUN. Both changes pass through ChangeState, which applies the effects of
 * entering a state once. Finishing and elimination stop the coroutines and drop the light
 * subscriptions, so a later light cannot replace the dance or the fall.
 */
#include "GameAsset/MiniGames/GreenLightRedLight/BotBehavior.h"

#include <glm/glm.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/GreenLightRedLight/EventManager.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::GreenLightRedLight {

namespace {

/// A point drawn uniformly inside the unit circle.
glm::vec2 InsideUnitCircle() {
    // Draws from the enclosing square until a point lands in the circle, about 1.27 tries on
    // average. This keeps the spread even, where a uniform angle and radius would crowd the
    // centre.
    while (true) {
        const glm::vec2 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

void BotBehavior::Start() {
    const glm::vec2 offset = InsideUnitCircle() * kStartOffsetRadius;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Right() * offset.x +
                          transform.Forward() * offset.y);
    _moveSpeed = engine::Random::Range(kMinMoveSpeed, kMaxMoveSpeed);
}

void BotBehavior::OnEnable() {
    SubscribeLights();
}

void BotBehavior::OnDisable() {
    UnsubscribeLights();
}

void BotBehavior::SubscribeLights() {
    EventManager::OnGreenLightShow.Subscribe(this, [this](float time) { OnGreenLightShow(time); });
    EventManager::OnRedLightShow.Subscribe(this, [this] { OnRedLightShow(); });
}

void BotBehavior::UnsubscribeLights() {
    EventManager::OnGreenLightShow.Unsubscribe(this);
    EventManager::OnRedLightShow.Unsubscribe(this);
}

void BotBehavior::OnGreenLightShow(float) {
    // The longest wait, 1.5 s, fits inside the doll's shortest green of 3 s, and the random spread
    // keeps the bots from setting off together.
    StartCoroutine(IE_RunAfter(engine::Random::Range(kMinRunDelay, kMaxRunDelay)));
}

engine::Routine BotBehavior::IE_RunAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    ChangeState(BotState::RUN);
}

// A draw of 0.10 lets a running bot run on into the red, where the controller can catch it; a draw
// of 0.40 freezes it.
void BotBehavior::OnRedLightShow() {
    // The draw is made for every red light, whatever the bot is doing.
    if (engine::Random::Value() < kIgnoreRedLightChance) return;
    if (_state == BotState::MAKE_POSE) return;
    ChangeState(BotState::MAKE_POSE);
}

void BotBehavior::ChangeState(BotState state) {
    // A bot that ignored the last red is still in RUN at the next green, so it stops here and its
    // smoke is not started again.
    if (_state == state) return;
    _state = state;
    switch (state) {
        case BotState::RUN:
            if (auto* fx = _smokeRunFX.Get()) fx->Play();
            break;
        case BotState::MAKE_POSE:
            MakePose();
            break;
        case BotState::IDLE:
            break;
    }
}

void BotBehavior::MakePose() {
    StopSmoke();
    _isMoving = false;
    // Cancels a run still waiting in IE_RunAfter, which would otherwise switch the posing bot back
    // to RUN.
    StopAllCoroutines();
    if (_anim) _anim->ChangeCharacterState(CharacterState::MAKE_POSE);
}

void BotBehavior::FixedUpdate() {
    // A zero input turns the bot to face up the field (+z) and runs it along its forward.
    if (_state == BotState::RUN) Move(glm::vec2(0.0f), _moveSpeed);
}

void BotBehavior::OnTriggerEnter(engine::Collider* other) {
    PlayerBase::OnTriggerEnter(other);
    if (other && other->GetGameObject()->CompareTag(TagHelper::FINISH_LINE)) FinishChallenge();
}

void BotBehavior::OnFinishChallenge() {
    StopAllCoroutines();
    // A dancing bot leaves no running dust behind it.
    StopSmoke();
    if (_anim) _anim->ChangeCharacterState(CharacterState::DANCE);
    UnsubscribeLights();
}

void BotBehavior::OnEliminate() {
    StopAllCoroutines();
    if (_anim) _anim->ChangeCharacterState(CharacterState::DIE);
    StopSmoke();
    UnsubscribeLights();
}

void BotBehavior::StopSmoke() {
    if (auto* fx = _smokeRunFX.Get()) fx->Stop();
}

}  // namespace MiniGame::GreenLightRedLight
