// The mini-game scene's navigation bar: the pause button, and Esc for desktop players,
// which opens the pause panel through the same guarded path as the button while a game
// runs (not while touches are blocked, nor once its outcome is decided).
#pragma once

#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

class PanelNavigate : public UIPanelBase {
public:
    /// Button handler: shows PanelPause through the scene's UIManager.
    void OnClickPause();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Esc obeys the same block as touches: no pausing while the result panel is on its way.
    bool _uiBlocked = false;
};
