/*
 * Reports a crossing by calling FinishChallenge on the character whose collider touches the
 * platform, and ignores objects with other tags.
 */
#include "GameAsset/MiniGames/Hopscotch/FinishLine.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::Hopscotch {

void FinishLine::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* object =
        collision.OtherCollider ? collision.OtherCollider->GetGameObject() : collision.Other;
    if (!object) return;
    if (!object->CompareTag(TagHelper::PLAYER) && !object->CompareTag(TagHelper::OTHER_PLAYER)) return;
    // The tag is tested on the collider's own object, but the character may sit higher up, hence
    // the search through the parents.
    if (auto* character = object->GetComponentInParent<PlayerBase>()) character->FinishChallenge();
}

}  // namespace MiniGame::Hopscotch
