// The green-light control panel: the free shield button, usable once per game, that
// protects the player from one detection. At game over it hides the joystick panel.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace MiniGame::GreenLightRedLight {

class PanelControl : public UIPanelBase {
public:
    /// Editor field: the shield button's object.
    void SetButtonShield(engine::GameObject* button) { _buttonShield = button; }

    /// Shield button handler: arms the shield on the running game, once.
    void OnClickShield();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> _buttonShield;
    bool _shieldTaken = false;
};

}  // namespace MiniGame::GreenLightRedLight
