// The honeycomb info panel: the time left of the base panel; a one-player game keeps no count.
#pragma once

#include "Engine/UI/Text.h"  // the base panel keeps its labels by Ref, which needs the full type
#include "GameAsset/UI/MiniGame/PanelInfoBase.h"

namespace MiniGame::SugarHoneycomb {

class PanelInfo : public PanelInfoBase {};

}  // namespace MiniGame::SugarHoneycomb
