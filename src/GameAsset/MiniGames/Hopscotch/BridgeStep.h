// One step of the bridge: a pair of glass panels side by side, one weak and one safe.
#pragma once

#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/Hopscotch/Glass.h"

namespace MiniGame::Hopscotch {

struct BridgeStep {
    engine::Ref<Glass> LeftGlass;
    engine::Ref<Glass> RightGlass;

    /// The panel that holds: the left one unless it is weak.
    Glass* SafeGlass() const;
    /// Lights the safe panel with no time limit.
    void ShowHighLight() const;
    void DisableHighLight() const;
};

}  // namespace MiniGame::Hopscotch
