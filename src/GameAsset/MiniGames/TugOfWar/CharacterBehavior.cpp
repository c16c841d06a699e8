/*
 * Takes a character from the rope to the pit, using the component's enabled flag to decide when
 * Update moves it. Start holds the body in place and disables the component; Eliminate works out
 * the direction to the abyss and enables it, so Update walks the character there. Touching a dead
 * zone leads to Fall, which hands the motion over to physics and disables the component again.
 */
#include "GameAsset/MiniGames/TugOfWar/CharacterBehavior.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::TugOfWar {

namespace {
// Physics can neither turn the character nor shift it along X; Y and Z stay free.
constexpr engine::RigidbodyConstraints kOnTheRope =
    engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionX;
}

void CharacterBehavior::Start() {
    _rb = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* rb = _rb.Get()) rb->SetConstraints(kOnTheRope);
    // It stands still on the rope until it is eliminated.
    SetEnabled(false);
}

void CharacterBehavior::StartTug() {
    if (_anim)
        _anim->ChangeCharacterState(_isRightSide ? CharacterState::TUG_RIGHT : CharacterState::TUG_LEFT);
}

void CharacterBehavior::Eliminate() {
    // Makes repeat calls harmless: Fall calls this again for a character already walking, and the
    // event and the sound must not be raised twice.
    if (_isSafe || !_isAlive) return;
    _isAlive = false;
    TugOfWarController* controller = RunningGame::As<TugOfWarController>(this);
    engine::Transform& self = GetTransform();
    if (controller && controller->Battle()) {
        glm::vec3 toBattle = controller->Battle()->GetTransform().Position() - self.Position();
        const float length = glm::length(toBattle);
        // Scales the offset to a length of 3: (0, 0, -6) has length 6 and becomes (0, 0, -3). An
        // offset of almost no length gives zero rather than a division by zero.
        _abyssDir = length > 1e-5f ? toBattle / length * kAbyssSpeed : glm::vec3(0.0f);
        // Out of its team: the rope no longer carries it.
        self.SetParent(&controller->GetTransform(), true);
    } else {
        // _abyssDir keeps its zero default here, so Update doesn't move the character, yet it
        // still counts as eliminated and the event below is raised.
        engine::Log::Error(
            "CharacterBehavior '{}': eliminated outside a tug-of-war game; it stays where it is",
            GetGameObject()->Name());
    }
    // When Fall made this call, the run lasts only until Fall sets the falling state.
    if (_anim && !_hasFallen) _anim->ChangeCharacterState(CharacterState::RUN);
    SetEnabled(true);
    MiniGame::EventManager::OnPlayerEliminate.Raise(this);
    SoundManager::PlayAudio.Raise(SoundType::SFX_Fall);
}

void CharacterBehavior::Update() {
    const float length = glm::length(_abyssDir);
    if (length <= 1e-5f) return;
    // Divides the length out again so that speed comes from kAbyssSpeed alone: a frame of 0.02
    // seconds moves it 0.06 units.
    GetTransform().Translate(_abyssDir / length * (kAbyssSpeed * engine::Time::DeltaTime()));
}

void CharacterBehavior::OnTriggerEnter(engine::Collider* other) {
    PlayerBase::OnTriggerEnter(other);
    if (other && other->GetGameObject()->CompareTag(TagHelper::DEAD_ZONE)) Fall();
}

void CharacterBehavior::Fall() {
    // Comes first because it sets _abyssDir, which the push below uses; a character already
    // walking to the abyss keeps the direction it has.
    Eliminate();
    // Only the first edge it meets pushes it over; it is already falling after that.
    if (_hasFallen) return;
    _hasFallen = true;
    if (_anim) _anim->ChangeCharacterState(CharacterState::FALL);
    if (engine::Rigidbody* rb = _rb.Get()) {
        // Replaces the rope's constraints, freeing X so the push can act along it; rotation stays
        // frozen.
        rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        // An impulse as strong as _abyssDir is long, 3 after a normal elimination.
        rb->AddForce(_abyssDir, engine::ForceMode::Impulse);
    }
    SetEnabled(false);
}

void CharacterBehavior::OnCollisionEnter(const engine::Collision& collision) {
    PlayerBase::OnCollisionEnter(collision);
    // Prefers the object of the collider that was hit and falls back to collision.Other when there
    // is no collider.
    const engine::GameObject* other =
        collision.OtherCollider ? collision.OtherCollider->GetGameObject() : collision.Other;
    if (other && other->CompareTag(TagHelper::NON_WALKABLE))
        SoundManager::PlayAudio.Raise(SoundType::SFX_Tug_Character_Drop);
}

}  // namespace MiniGame::TugOfWar
