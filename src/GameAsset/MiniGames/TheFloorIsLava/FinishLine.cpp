/*
 * Tweens the skin of a tagged character to a yaw of 180 degrees over kTurnTime when its collider
 * enters the trigger, leaving the character's own transform to other code.
 */
#include "GameAsset/MiniGames/TheFloorIsLava/FinishLine.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Tween/Tween.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::TheFloorIsLava {

void FinishLine::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* object = other->GetGameObject();
    // The tag must sit on the collider's own object; only the PlayerBase may be on a parent.
    if (!object->CompareTag(TagHelper::PLAYER) && !object->CompareTag(TagHelper::OTHER_PLAYER)) return;
    auto* character = object->GetComponentInParent<PlayerBase>();
    CharacterAnimController* skin = character ? character->Anim() : nullptr;
    if (!skin) return;
    engine::Tween::Rotate(&skin->GetTransform(), {0.0f, 180.0f, 0.0f}, kTurnTime, engine::RotateMode::Fast);
}

}  // namespace MiniGame::TheFloorIsLava
