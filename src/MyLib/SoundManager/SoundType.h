// The sounds of the app, by name. The table (SoundsStorageSO.json) names them as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Numbers the sounds from 0 to 32 without gaps, so a value can index the name array directly. The
// table file refers to members by name, so a renamed member must be renamed there and in the name
// array as well.
enum class SoundType : int32_t {
    None = 0,
    Button = 1,
    SFX_Game_Start = 2,
    SFX_Game_Win = 3,
    SFX_Popup_Win = 4,
    SFX_Running = 5,
    SFX_Jump = 6,
    SFX_Chicken_Success = 7,
    SFX_Honeycomb_Break = 8,
    SFX_Popup_Lose = 9,
    Music_Home = 10,
    SFX_Hopscotch_Glass_Broke = 11,
    SFX_Fall = 12,
    SFX_Ice_Water_Splash = 13,
    SFX_Ice_Earthquake = 14,
    SFX_Lava = 15,
    SFX_Lava_Burn = 16,
    SFX_Tug_Character_Drop = 17,
    SFX_Tug_Rope_Progress = 18,
    SFX_Tug_Rope_Stress = 19,
    SFX_RG_Die = 20,
    SFX_RG_Scan = 21,
    SFX_RG_Green_Light = 22,
    SFX_Honeycomb_Break_Fail = 23,
    SFX_Honeycomb_Draw = 24,
    Music_Honeycomb = 25,
    Music_Hopscotch = 26,
    SFX_Unlock_New_Skin = 27,
    SFX_Tap_Switch_Skin = 28,
    SFX_Purchase_Skin = 29,
    Music_TugOfWar = 30,
    Music_Lava = 31,
    Music_BreakingIce = 32,
};

// One more than the highest value, 32. Raise it with each added member, or both conversions miss
// the new one.
inline constexpr int32_t kSoundTypeCount = 33;

const char* ToString(SoundType type);
/// The member of that name, or nothing.
std::optional<SoundType> SoundTypeFromString(std::string_view name);
