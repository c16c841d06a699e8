// Every key the game writes to the save store, spelled once. The formats with a {0} take a
// skin or shape id in decimal, or an enumeration member name, exactly as the game saves them.
// Code that saves a value builds its key here, so a typo cannot fork a player's progress.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace SaveKeys {

// ---- Settings switches ----
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Haptic = "Haptic";
inline constexpr std::string_view MasterSound = "Master_sound";

// ---- Mini-game results ({0} = the MiniGameMode member name) ----
inline std::string MiniGameWinCount(std::string_view mode) { return fmt::format("Mini_game_{}_win_count", mode); }
inline std::string MiniGameLoseCount(std::string_view mode) { return fmt::format("Mini_game_{}_lose_count", mode); }

// ---- Whole records ("CustomData_" + the record class name) ----
inline constexpr std::string_view CustomDataPrefix = "CustomData_";
inline std::string CustomData(std::string_view className) { return fmt::format("{}{}", CustomDataPrefix, className); }

// ---- Skins and the win panel's skin offer ----
inline std::string SkinIsUnlock(int skinId) { return fmt::format("Skin_{}_is_unlock", skinId); }
inline constexpr std::string_view PendingPurchaseSkinId = "Pending_purchase_skin_id";
inline constexpr std::string_view PendingUnlockSkinId = "Pending_unlock_skin_id";
inline constexpr std::string_view PendingUnlockSkinProgress = "Pending_unlock_skin_progress";

// ---- Honeycomb shapes ----
inline std::string HoneycombIsUnlocked(int shapeId) { return fmt::format("Honeycomb_{}_is_unlocked", shapeId); }
inline std::string HoneycombIsCompleted(int shapeId) { return fmt::format("Honeycomb_{}_is_completed", shapeId); }

// ---- Remote variables ("RemoteVariable_" + the variable name) ----
inline std::string RemoteVariable(std::string_view name) { return fmt::format("RemoteVariable_{}", name); }

// ---- Advert policy ----
inline constexpr std::string_view CountInterShowed = "Count_inter_showed";
inline constexpr std::string_view CountOpenGame = "CountOpenGame";
inline constexpr std::string_view IsRemoveAds = "IsRemoveAds";

// ---- Analytics and attribution ----
inline constexpr std::string_view LastTimePlay = "lastTimePlay";
inline constexpr std::string_view FirstTimePlay = "firstTimePlay";
inline constexpr std::string_view DaysPlayed = "days_played";
inline constexpr std::string_view HighLevel = "high_level";
inline constexpr std::string_view AdjustIsUserOrganic = "AdjustManager_IsUserOrganic";
inline constexpr std::string_view AdjustIsCheckedUserOrganic = "AdjustManager_IsCheckedUserOrganic";

// ---- Rating prompt ----
inline constexpr std::string_view PanelRatingIsRated = "PanelRating_IsRated";
inline constexpr std::string_view PanelRatingIsCallShowRate = "PanelRating_IsCallShowRate";
inline constexpr std::string_view CallRateCount = "Call_rate_count";

}  // namespace SaveKeys
