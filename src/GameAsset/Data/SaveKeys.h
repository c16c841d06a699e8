// Every key the game layer writes to the save store, spelled once. The formats with a {0}
// take a skin or shape id in decimal, or an enumeration member name, exactly as the game
// saves them. Code that saves a value builds its key here, so a typo cannot fork a player's
// progress. The layers below keep their own keys: the services' in Korvo3rd/Korvo3rdSaveKeys.h,
// the settings switches' in MyLib/MyLibSaveKeys.h.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace SaveKeys {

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

}  // namespace SaveKeys
