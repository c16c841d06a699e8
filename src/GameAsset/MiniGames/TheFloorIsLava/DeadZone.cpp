/*
 * Turns a collision with a tagged character into two independent steps: the character is handed to
 * the EliminateManager, and its PlayerEliminate component is switched on. If either is missing,
 * that is logged and the other step still runs.
 */
#include "GameAsset/MiniGames/TheFloorIsLava/DeadZone.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/Collider.h"
#include "GameAsset/MiniGames/EliminateManager.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/TheFloorIsLava/PlayerEliminate.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::TheFloorIsLava {

void DeadZone::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other =
        collision.OtherCollider ? collision.OtherCollider->GetGameObject() : collision.Other;
    if (!other) return;
    auto* character = other->GetComponentInParent<PlayerBase>();
    if (!character) return;
    // The tags are read from the object that holds the PlayerBase, so a hit on a child collider
    // counts whatever that child's own tag is.
    const engine::GameObject* root = character->GetGameObject();
    if (!root->CompareTag(TagHelper::PLAYER) && !root->CompareTag(TagHelper::OTHER_PLAYER)) return;
    if (EliminateManager* eliminator = EliminateManager::Instance()) {
        eliminator->TagPlayer(character);
    } else {
        engine::Log::Error("DeadZone: no EliminateManager in the game; '{}' burns but stays in play",
                           root->Name());
    }
    if (auto* sink = root->GetComponent<PlayerEliminate>()) {
        sink->SetEnabled(true);
    } else {
        engine::Log::Warning("DeadZone: '{}' has no PlayerEliminate; it does not sink", root->Name());
    }
}

}  // namespace MiniGame::TheFloorIsLava
