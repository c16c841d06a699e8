/*
 * Converts sound types to names and back through one array indexed by the enum's value.
 */
#include "MyLib/SoundManager/SoundType.h"

namespace {
// Entry i must name the value i: index 5 is SFX_Running. A new type needs its name at the same
// position, or names and sounds shift apart.
constexpr const char* kNames[kSoundTypeCount] = {
    "None", "Button", "SFX_Game_Start", "SFX_Game_Win", "SFX_Popup_Win", "SFX_Running", "SFX_Jump",
    "SFX_Chicken_Success", "SFX_Honeycomb_Break", "SFX_Popup_Lose", "Music_Home", "SFX_Hopscotch_Glass_Broke",
    "SFX_Fall", "SFX_Ice_Water_Splash", "SFX_Ice_Earthquake", "SFX_Lava", "SFX_Lava_Burn",
    "SFX_Tug_Character_Drop", "SFX_Tug_Rope_Progress", "SFX_Tug_Rope_Stress", "SFX_RG_Die", "SFX_RG_Scan",
    "SFX_RG_Green_Light", "SFX_Honeycomb_Break_Fail", "SFX_Honeycomb_Draw", "Music_Honeycomb", "Music_Hopscotch",
    "SFX_Unlock_New_Skin", "SFX_Tap_Switch_Skin", "SFX_Purchase_Skin",
    "Music_TugOfWar", "Music_Lava", "Music_BreakingIce",
};
}

const char* ToString(SoundType type) {
    const auto i = static_cast<int32_t>(type);
    // The range check keeps a number cast to the enum from indexing outside the array.
    return i >= 0 && i < kSoundTypeCount ? kNames[i] : "?";
}

std::optional<SoundType> SoundTypeFromString(std::string_view name) {
    for (int32_t i = 0; i < kSoundTypeCount; ++i) {
        // The match is exact, including case.
        if (name == kNames[i]) return static_cast<SoundType>(i);
    }
    return std::nullopt;
}
