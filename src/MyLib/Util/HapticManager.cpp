/*
 * Forwards each call to the haptics library, which holds the on/off state; nothing is stored here.
 */
#include "MyLib/Util/HapticManager.h"

void HapticManager::SetHaptic(bool isOn) { platform::HapticController::SetHapticsEnabled(isOn); }

bool HapticManager::IsHapticOn() { return platform::HapticController::HapticsEnabled(); }

bool HapticManager::Vibrate(Preset preset) { return platform::HapticPatterns::PlayPreset(preset); }
