/*
 * Finds the panel of a step that holds and passes highlight calls to it, doing nothing when there
 * is none.
 */
#include "GameAsset/MiniGames/Hopscotch/BridgeStep.h"

namespace MiniGame::Hopscotch {

// Meaningful only after Glass::Setup: until then neither panel is weak and the left one is
// returned. A missing left panel gives the right one, which may be null.
Glass* BridgeStep::SafeGlass() const {
    Glass* left = LeftGlass.Get();
    if (left && !left->IsWeak()) return left;
    return RightGlass.Get();
}

void BridgeStep::ShowHighLight() const {
    if (Glass* glass = SafeGlass()) glass->ShowHighLight();
}

void BridgeStep::DisableHighLight() const {
    if (Glass* glass = SafeGlass()) glass->DisableHighLight();
}

}  // namespace MiniGame::Hopscotch
