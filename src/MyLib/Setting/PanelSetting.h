// The settings panel: carries the music, sound, haptic and master-sound switches, and
// tells the screens behind it when it opens and closes so they can hide their native
// advert areas. A panel of its scene's UIManager, opened by the screens' settings buttons
// and closed by its own close button (OnClickClose).
#pragma once

#include "Engine/Core/Event.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

class PanelSetting : public UIPanelBase {
public:
    /// Raised each time the panel becomes enabled.
    static inline engine::Event<> OnSetting;
    /// Raised each time the panel becomes disabled.
    static inline engine::Event<> OffSetting;

    /// Shows the panel in front of the other panels of its canvas.
    void Show(Callback callback = {}) override;
    using UIPanelBase::Show;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
