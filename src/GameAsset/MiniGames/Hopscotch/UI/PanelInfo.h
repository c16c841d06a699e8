// The glass-bridge info panel: the time left and the count of characters still in the game,
// as every game shows them.
#pragma once

#include "Engine/UI/Text.h"  // the base panel keeps its labels by Ref, which needs the full type
#include "GameAsset/UI/MiniGame/PanelInfoBase.h"

namespace MiniGame::Hopscotch {

class PanelInfo : public PanelInfoBase {};

}  // namespace MiniGame::Hopscotch
