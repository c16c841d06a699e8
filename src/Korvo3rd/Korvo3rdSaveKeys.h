// Every key the service layer (adverts, analytics, attribution, rating, remote values) writes
// to the save store, spelled once. Players' saves hold exactly these spellings, so a key is
// never retyped at a call site: a typo would silently start a counter or a switch over.
// The game layer's keys are in GameAsset/Data/SaveKeys.h, the settings switches' in
// MyLib/MyLibSaveKeys.h.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace Korvo3rdSaveKeys {

// ---- Remote variables ("RemoteVariable_" + the variable name) ----
inline std::string RemoteVariable(std::string_view name) {
    return fmt::format("RemoteVariable_{}", name);
}

// ---- Advert policy ----
inline constexpr std::string_view CountInterShowed = "Count_inter_showed";
inline constexpr std::string_view CountOpenGame = "CountOpenGame";
inline constexpr std::string_view IsRemoveAds = "IsRemoveAds";

// ---- Analytics and attribution (times in Unix seconds) ----
inline constexpr std::string_view LastTimePlay = "lastTimePlay";
inline constexpr std::string_view FirstTimePlay = "firstTimePlay";
inline constexpr std::string_view DaysPlayed = "days_played";
// Read for the "level" user property; nothing writes it yet, so that reads 1.
inline constexpr std::string_view HighLevel = "high_level";
inline constexpr std::string_view AdjustIsUserOrganic = "AdjustManager_IsUserOrganic";
inline constexpr std::string_view AdjustIsCheckedUserOrganic = "AdjustManager_IsCheckedUserOrganic";

// ---- Rating prompt ----
inline constexpr std::string_view PanelRatingIsRated = "PanelRating_IsRated";
inline constexpr std::string_view PanelRatingIsCallShowRate = "PanelRating_IsCallShowRate";
inline constexpr std::string_view CallRateCount = "Call_rate_count";

}  // namespace Korvo3rdSaveKeys
