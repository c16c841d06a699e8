// The breaking-ice control panel: at the start of the game it puts the top-down joystick
// controls on screen.
#pragma once

#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace MiniGame::BreakingIce {

class PanelControl : public UIPanelBase {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace MiniGame::BreakingIce
