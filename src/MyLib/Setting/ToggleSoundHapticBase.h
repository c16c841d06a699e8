// One on/off switch of the settings panel: shows the saved state on its first frame, and
// when pressed flips it, saves it, applies it (mixer group or haptics), then ticks and
// clicks. Subclasses draw the state.
#pragma once

#include "Engine/Core/Component.h"
#include "MyLib/Setting/TypeToogle.h"

class ToggleSoundHapticBase : public engine::Component {
public:
    TypeToogle Type() const { return _type; }
    /// Editor field: which switch this is.
    void SetType(TypeToogle type) { _type = type; }
    bool IsOn() const { return _isOn; }

    /// Bound to the switch's button.
    void ClickMe();

protected:
    void Start() override;
    virtual void UpdateUI(bool isAnimate) = 0;

    TypeToogle _type = TypeToogle::TooggleMusic;
    bool _isOn = true;
};
