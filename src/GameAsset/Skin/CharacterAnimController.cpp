#include "GameAsset/Skin/CharacterAnimController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"

int CharacterAnimController::AnimatorState(CharacterState state) {
    switch (state) {
        case CharacterState::IDLE: return 0;
        case CharacterState::JUMP: return 2;
        case CharacterState::RUN: return 1;
        case CharacterState::DANCE: return 6;
        case CharacterState::DIE: return 4;
        case CharacterState::FALL: return 3;
        case CharacterState::TUG_RIGHT: return 5;
        case CharacterState::TUG_LEFT: return 8;
        case CharacterState::JUMP_NO_DELAY: return 9;
        case CharacterState::MAKE_POSE: return 10;
    }
    return 0;
}

void CharacterAnimController::SetTopBody(std::vector<engine::GameObject*> parts) {
    _topBody.assign(parts.begin(), parts.end());
}

void CharacterAnimController::Awake() { _anim = GetComponent<engine::Animator>(); }

void CharacterAnimController::ChangeCharacterState(CharacterState state) {
    // Equal states are skipped, so a trigger is only ever sent on a change.
    if (state == _currentState) return;
    _currentState = state;
    if (state == CharacterState::DIE) {
        for (auto& part : _topBody) {
            if (auto* object = part.Get()) object->SetActive(false);
        }
        if (auto* fx = _bloodSplatFX.Get()) fx->SetActive(true);
    } else if (state == CharacterState::MAKE_POSE) {
        _lastPose = engine::Random::Range(1, 7);
    }
    SendToAnimator(state);
}

void CharacterAnimController::SendToAnimator(CharacterState state) {
    engine::Animator* anim = _anim.Get();
    if (!anim) return;
    anim->SetInteger("State", AnimatorState(state));
    // Reset first so a trigger left unconsumed cannot fire twice.
    if (state == CharacterState::IDLE) {
        anim->ResetTrigger("Idle");
        anim->SetTrigger("Idle");
    } else if (state == CharacterState::DANCE) {
        anim->ResetTrigger("Dance");
        anim->SetTrigger("Dance");
    } else if (state == CharacterState::MAKE_POSE) {
        anim->SetInteger("Pose", _lastPose);
    }
}

void CharacterAnimController::OnDisable() {
    // A re-enabled skin must accept any new state, IDLE included.
    _currentState = CharacterState::IDLE;
}
