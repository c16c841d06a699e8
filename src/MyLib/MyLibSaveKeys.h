// Every key the shared library writes to the save store, spelled once: the settings panel's
// switches (bool, default on). Players' saves hold exactly these spellings. The service
// layer's keys are in Korvo3rd/Korvo3rdSaveKeys.h, the game layer's in
// GameAsset/Data/SaveKeys.h.
#pragma once

#include <string_view>

namespace MyLibSaveKeys {

// Literals, so each view also ends in a terminating zero for the C-string callers.
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Haptic = "Haptic";
inline constexpr std::string_view MasterSound = "Master_sound";

}  // namespace MyLibSaveKeys
