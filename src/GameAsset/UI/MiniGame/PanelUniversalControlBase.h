// What the two joystick panels share: the joystick, the start of the game on the first press
// of the joystick's area (or the first steering key), and space as the jump button.
#pragma once

#include "Engine/Core/Object.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace engine {
class Joystick;
struct PointerEventData;
}  // namespace engine

class PanelUniversalControlBase : public UIPanelBase {
public:
    engine::Joystick* JoyStick() const { return _joystick.Get(); }
    /// True until the first press (or steering key) has started the game.
    bool IsStartArmed() const { return _startArmed; }

    /// Bound to the jump button; space calls it as well.
    virtual void OnClickJump() = 0;

    // Editor fields.
    void SetJoystick(engine::Joystick* joystick);
    /// The joystick's area whose first press starts the game; the joystick itself when unset.
    void SetJoyStickTrigger(engine::Joystick* trigger);

protected:
    void Awake() override;
    void Update() override;

private:
    /// Starts the running game once and drops every listener of the trigger.
    void OnFirstPress();

    engine::Ref<engine::Joystick> _joystick;
    engine::Ref<engine::Joystick> _joyStickTrigger;
    bool _startArmed = false;
};
