// The settings panel: carries the music, sound, haptic and master-sound switches, and
// tells the screens behind it when it opens and closes so they can hide their native
// advert areas.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

class PanelSetting : public engine::Component {
public:
    /// Raised each time the panel becomes enabled.
    static inline engine::Event<> OnSetting;
    /// Raised each time the panel becomes disabled.
    static inline engine::Event<> OffSetting;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
