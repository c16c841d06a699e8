/*
 * Plays a preset by looking up its strength and length, writing them to the log and the device
 * record, and passing them to one output. That output is the backend when one is set, otherwise
 * the gamepad. The switch and the backend are shared by the whole process.
 */
#include "Platform/Haptics/Haptics.h"

#include "Engine/Core/Log.h"
#include "Platform/Haptics/GamepadRumble.h"
#include "Platform/Settings/ServiceHub.h"

#include <atomic>

namespace platform {
namespace {
// Atomic, so the switch can be flipped on one thread while another reads it.
std::atomic<bool> g_enabled{true};
std::function<void(float, float)> g_backend;

struct Shape {
    float Strength;
    float Seconds;
};
Shape ShapeOf(HapticPatterns::PresetType type) {
    using P = HapticPatterns::PresetType;
    switch (type) {
        case P::Selection: return {0.2f, 0.02f};
        case P::Success: return {0.6f, 0.15f};
        case P::Warning: return {0.7f, 0.2f};
        case P::Failure: return {0.9f, 0.3f};
        case P::LightImpact: return {0.3f, 0.04f};
        case P::MediumImpact: return {0.5f, 0.06f};
        case P::HeavyImpact: return {0.9f, 0.08f};
        case P::RigidImpact: return {1.0f, 0.03f};
        case P::SoftImpact: return {0.4f, 0.1f};
    }
    // Fallback for a value outside the enum, so a cast integer still plays a middling pulse.
    return {0.5f, 0.05f};
}
}  // namespace

const char* ToString(HapticPatterns::PresetType type) {
    using P = HapticPatterns::PresetType;
    switch (type) {
        case P::Selection: return "Selection";
        case P::Success: return "Success";
        case P::Warning: return "Warning";
        case P::Failure: return "Failure";
        case P::LightImpact: return "LightImpact";
        case P::MediumImpact: return "MediumImpact";
        case P::HeavyImpact: return "HeavyImpact";
        case P::RigidImpact: return "RigidImpact";
        case P::SoftImpact: return "SoftImpact";
    }
    return "?";
}

bool HapticPatterns::PlayPreset(PresetType type) {
    // Returns before the log and the record, so a muted preset leaves no trace in either.
    if (!g_enabled) return false;
    const Shape shape = ShapeOf(type);
    engine::Log::Info("Haptic {}", ToString(type));
    ServiceHub::RecordFields("haptic", {{"preset", ToString(type)},
                                        {"strength", static_cast<double>(shape.Strength)},
                                        {"seconds", static_cast<double>(shape.Seconds)}});
    // Without a backend of its own, a desktop plays patterns on a gamepad when one is there.
    if (g_backend) {
        g_backend(shape.Strength, shape.Seconds);
    } else {
        // The result is ignored: PlayPreset returns true even when no gamepad rumbled, because the
        // pattern counts as played once recorded.
        GamepadRumble::Rumble(shape.Strength, shape.Seconds);
    }
    return true;
}

void HapticController::SetHapticsEnabled(bool enabled) { g_enabled = enabled; }
bool HapticController::HapticsEnabled() { return g_enabled; }
void HapticController::SetBackend(std::function<void(float, float)> backend) { g_backend = std::move(backend); }

}  // namespace platform
