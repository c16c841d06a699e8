// The six mini-games. Member names double as text in save keys and analytics.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The numbers must run from 0 without gaps, because the table of save keys uses them as indexes. A
// new mode also needs its place in kAllMiniGameModes and a case in ToString, or the catalog cannot
// name it.
enum class MiniGameMode : int32_t {
    GREEN_LIGHT_RED_LIGHT = 0,
    HOPSCOTCH = 1,
    TUG_OF_WAR = 2,
    BREAKING_ICE = 3,
    THE_FLOOR_IS_LAVA = 4,
    SUGAR_HONEYCOMB = 5,
};

inline constexpr std::array<MiniGameMode, 6> kAllMiniGameModes = {
    MiniGameMode::GREEN_LIGHT_RED_LIGHT, MiniGameMode::HOPSCOTCH,         MiniGameMode::TUG_OF_WAR,
    MiniGameMode::BREAKING_ICE,          MiniGameMode::THE_FLOOR_IS_LAVA, MiniGameMode::SUGAR_HONEYCOMB,
};

const char* ToString(MiniGameMode mode);
std::optional<MiniGameMode> MiniGameModeFromString(std::string_view name);
