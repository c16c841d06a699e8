// The test map's controller: a free roam with no win rule and no end, so the universal
// player controllers can be tried for as long as one likes. Time-up does nothing, and
// since no outcome is ever decided, no result is counted in the save store.
#pragma once

#include "GameAsset/MiniGames/MiniGameController.h"

namespace content::testmap {

class TestMapController : public MiniGameController {
protected:
    /// No rules to apply: the map is for trying the controls.
    void OnUpdate() override;
    /// A free roam never runs out.
    void Timeup() override;
};

}  // namespace content::testmap
