// The controls of the top-down player: the joystick and the jump button.
#pragma once

#include "GameAsset/UI/MiniGame/PanelUniversalControlBase.h"

class PanelUniversalTopDownControl : public PanelUniversalControlBase {
public:
    /// Raises the top-down controllers' JumpEvent.
    void OnClickJump() override;
};
