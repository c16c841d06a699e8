#include "GameAsset/MiniGames/Hopscotch/DeadZone.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::Hopscotch {

void DeadZone::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* object = other->GetGameObject();
    const bool isPlayer = object->CompareTag(TagHelper::PLAYER);
    if (!isPlayer && !object->CompareTag(TagHelper::OTHER_PLAYER)) return;
    auto* character = object->GetComponentInParent<PlayerBase>();
    if (!character) return;
    character->Eliminate();
    character->DelayDeactivePlayer(kHideDelay);
    if (!isPlayer) return;
    if (MiniGameController* game = RunningGame::Of(this)) game->GameLose();
}

}  // namespace MiniGame::Hopscotch
