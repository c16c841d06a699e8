// The haptics library: preset patterns and a global switch. Desktops have no vibrator, so
// each played pattern is recorded in the log and the device record, and rumbles the first
// gamepad that can (GamepadRumble) unless another backend is plugged in.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class HapticPatterns {
public:
    enum class PresetType : int32_t {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        RigidImpact = 7,
        SoftImpact = 8,
    };
    /// Plays a preset when haptics are on; returns whether it played.
    static bool PlayPreset(PresetType type);
};
const char* ToString(HapticPatterns::PresetType type);

class HapticController {
public:
    static void SetHapticsEnabled(bool enabled);
    static bool HapticsEnabled();
    /// Backend that makes the device vibrate (strength 0..1, seconds); null: a gamepad, if any.
    static void SetBackend(std::function<void(float, float)> backend);
};

}  // namespace platform
