// The trigger deep under the bridge that takes whoever falls through a weak panel: the
// character is eliminated and disappears 3 s later; the player's fall loses the game at once.
#pragma once

#include "GameAsset/MiniGames/Shared/DeadZoneBase.h"

namespace MiniGame::Hopscotch {

class DeadZone : public MiniGame::DeadZoneBase {
protected:
    void OnCharacterEnter(PlayerBase& character) override;
};

}  // namespace MiniGame::Hopscotch
