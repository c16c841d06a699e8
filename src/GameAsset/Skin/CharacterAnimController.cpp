/*
 * Translates a look state into animator parameters. ChangeCharacterState drops repeats, remembers
 * the state, applies the death look or draws a random pose, then writes the "State" integer and,
 * for idle and dance, a trigger. Awake must have found the animator first; without one, the state,
 * the pose number and the death look still change and only the animator calls are skipped.
 */
#include "GameAsset/Skin/CharacterAnimController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

namespace {
constexpr const char* kStateParameter = "State";
constexpr const char* kIdleTrigger = "Idle";
constexpr const char* kDanceTrigger = "Dance";
constexpr const char* kPoseParameter = "Pose";
// Poses are numbered 1 to 6; the upper bound is excluded.
constexpr int kFirstPose = 1;
constexpr int kPoseEnd = 7;
}  // namespace

// These numbers must match the conditions in the skins' animators, and a cast of the enumeration
// would not do: TUG_LEFT has the value 7 but sends 8, and JUMP_NO_DELAY has the value 8 but sends
// 9.
int CharacterAnimController::AnimatorState(CharacterState state) {
    switch (state) {
        case CharacterState::IDLE:
            return 0;
        case CharacterState::JUMP:
            return 2;
        case CharacterState::RUN:
            return 1;
        case CharacterState::DANCE:
            return 6;
        case CharacterState::DIE:
            return 4;
        case CharacterState::FALL:
            return 3;
        case CharacterState::TUG_RIGHT:
            return 5;
        case CharacterState::TUG_LEFT:
            return 8;
        case CharacterState::JUMP_NO_DELAY:
            return 9;
        case CharacterState::MAKE_POSE:
            return 10;
    }
    return 0;
}

void CharacterAnimController::Awake() {
    _anim = GetComponent<engine::Animator>();
    if (!_anim) {
        engine::Log::Warning(
            "CharacterAnimController '{}': the skin has no Animator on its root; it will not animate",
            GetGameObject()->Name());
    }
}

void CharacterAnimController::SetTopBody(std::vector<engine::GameObject*> parts) {
    _topBody.assign(parts.begin(), parts.end());
}

void CharacterAnimController::ChangeCharacterState(CharacterState state) {
    // Equal states are skipped, so a trigger is only ever sent on a change.
    if (state == _currentState) return;
    _currentState = state;

    engine::Animator* animator = _anim.Get();
    if (state == CharacterState::DIE) {
        // No other state shows these parts again or hides the effect, so the death look outlasts a
        // later change of state.
        for (auto& part : _topBody) {
            if (auto* object = part.Get()) object->SetActive(false);
        }
        if (auto* fx = _bloodSplatFX.Get()) fx->SetActive(true);
    } else if (state == CharacterState::MAKE_POSE) {
        _lastPose = engine::Random::Range(kFirstPose, kPoseEnd);
        // The pose number goes in before "State", so it is already in place when the animator
        // learns of the pose state.
        if (animator) animator->SetInteger(kPoseParameter, _lastPose);
    }
    if (!animator) return;

    animator->SetInteger(kStateParameter, AnimatorState(state));
    // A trigger left over from an earlier change must not fire twice: reset, then set.
    if (state == CharacterState::IDLE) {
        animator->ResetTrigger(kIdleTrigger);
        animator->SetTrigger(kIdleTrigger);
    } else if (state == CharacterState::DANCE) {
        animator->ResetTrigger(kDanceTrigger);
        animator->SetTrigger(kDanceTrigger);
    }
}

void CharacterAnimController::OnDisable() {
    // A re-enabled skin must accept any new state, IDLE included.
    _currentState = CharacterState::IDLE;
}
