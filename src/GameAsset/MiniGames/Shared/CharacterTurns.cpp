/*
 * Lets only tagged characters through a finish line and hands each to a virtual hook, whose
 * default tweens the skin alone and leaves the character's own transform as it was.
 */
#include "GameAsset/MiniGames/Shared/CharacterTurns.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Tween/Tween.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame {

void TurnSkinToFaceBack(PlayerBase& character) {
    CharacterAnimController* skin = character.Anim();
    if (!skin) return;
    engine::Tween::Rotate(&skin->GetTransform(), {0.0f, 180.0f, 0.0f}, kFinishTurnTime,
                          engine::RotateMode::Fast);
}

void FinishLineBase::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* object = other->GetGameObject();
    // The tag is read from the collider's own object, not from the parent that may carry
    // PlayerBase.
    if (!object->CompareTag(TagHelper::PLAYER) && !object->CompareTag(TagHelper::OTHER_PLAYER)) return;
    if (auto* character = object->GetComponentInParent<PlayerBase>()) OnCharacterCross(*character);
}

}  // namespace MiniGame
