// The app's front to the haptics library: the global on/off switch and the preset patterns
// played by buttons, the settings switches and the mini-games.
#pragma once

#include "Platform/Haptics/Haptics.h"

class HapticManager {
public:
    using Preset = platform::HapticPatterns::PresetType;

    /// Sets the library's global switch; while off, Vibrate plays nothing.
    static void SetHaptic(bool isOn);
    static bool IsHapticOn();
    /// Plays a preset (light, medium, heavy impact...); returns whether it played.
    static bool Vibrate(Preset preset);
};
