#include "GameAsset/MiniGames/Shared/DeadZoneBase.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "GameAsset/MiniGames/PlayerBase.h"

namespace MiniGame {

void DeadZoneBase::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    auto* character = other->GetGameObject()->GetComponentInParent<PlayerBase>();
    // A character already out (a second collider of the same body) is not taken twice.
    if (!character || !character->IsAlive()) return;
    OnCharacterEnter(*character);
}

void DeadZoneBase::OnCharacterEnter(PlayerBase& character) {
    character.Eliminate();
    character.DelayDeactivePlayer(kHideDelay);
}

}  // namespace MiniGame
