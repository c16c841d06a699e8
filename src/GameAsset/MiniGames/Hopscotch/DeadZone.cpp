/*
 * Sorts what falls into the trigger by tag: untagged objects are ignored, the player and the bots
 * both get the base class's handling, and the player's fall then also calls GameLose on the
 * running game.
 */
#include "GameAsset/MiniGames/Hopscotch/DeadZone.h"

#include "Engine/Core/GameObject.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/Util/TagHelper.h"

namespace MiniGame::Hopscotch {

void DeadZone::OnCharacterEnter(PlayerBase& character) {
    const engine::GameObject* object = character.GetGameObject();
    const bool isPlayer = object->CompareTag(TagHelper::PLAYER);
    if (!isPlayer && !object->CompareTag(TagHelper::OTHER_PLAYER)) return;
    DeadZoneBase::OnCharacterEnter(character);
    // Uses the tag read before the base class handled the character, so that handling cannot
    // change the outcome here.
    if (!isPlayer) return;
    if (MiniGameController* game = RunningGame::Of(this)) game->GameLose();
}

}  // namespace MiniGame::Hopscotch
