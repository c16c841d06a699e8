/*
 * Eliminates a living character whose collider enters the volume, then schedules its removal.
 */
#include "GameAsset/MiniGames/BreakingIce/DeadZone.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::BreakingIce {

void DeadZone::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* object = other->GetGameObject();
    if (!object->CompareTag(TagHelper::PLAYER) && !object->CompareTag(TagHelper::OTHER_PLAYER)) return;
    auto* character = object->GetComponentInParent<PlayerBase>();
    // A character no longer alive is skipped, so entering again or with a second collider does not
    // restart the removal delay.
    if (!character || !character->IsAlive()) return;
    character->Eliminate();
    character->DelayDeactivePlayer(kDeactivateDelay);
}

}  // namespace MiniGame::BreakingIce
