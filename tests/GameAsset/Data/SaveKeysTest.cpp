// Every key the game saves under, spelled as the players' existing saves hold them: a
// changed letter would silently start a player's progress over.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "GameAsset/Data/SaveKeys.h"

namespace {

TEST(SaveKeys, EveryKeyIsSpelledAsSavedGamesHoldIt) {
    const std::pair<std::string, const char*> keys[] = {
        {std::string(SaveKeys::Sound), "Sound"},
        {std::string(SaveKeys::Music), "Music"},
        {std::string(SaveKeys::Haptic), "Haptic"},
        {std::string(SaveKeys::MasterSound), "Master_sound"},
        {SaveKeys::MiniGameWinCount("HOPSCOTCH"), "Mini_game_HOPSCOTCH_win_count"},
        {SaveKeys::MiniGameLoseCount("TUG_OF_WAR"), "Mini_game_TUG_OF_WAR_lose_count"},
        {SaveKeys::CustomData("CurrencyData"), "CustomData_CurrencyData"},
        {SaveKeys::CustomData("PlayerData"), "CustomData_PlayerData"},
        {SaveKeys::SkinIsUnlock(3), "Skin_3_is_unlock"},
        {SaveKeys::SkinIsUnlock(12), "Skin_12_is_unlock"},
        {std::string(SaveKeys::PendingPurchaseSkinId), "Pending_purchase_skin_id"},
        {std::string(SaveKeys::PendingUnlockSkinId), "Pending_unlock_skin_id"},
        {std::string(SaveKeys::PendingUnlockSkinProgress), "Pending_unlock_skin_progress"},
        {SaveKeys::HoneycombIsUnlocked(2), "Honeycomb_2_is_unlocked"},
        {SaveKeys::HoneycombIsCompleted(2), "Honeycomb_2_is_completed"},
        {SaveKeys::RemoteVariable("inter_capping_time"), "RemoteVariable_inter_capping_time"},
        {std::string(SaveKeys::CountInterShowed), "Count_inter_showed"},
        {std::string(SaveKeys::CountOpenGame), "CountOpenGame"},
        {std::string(SaveKeys::IsRemoveAds), "IsRemoveAds"},
        {std::string(SaveKeys::LastTimePlay), "lastTimePlay"},
        {std::string(SaveKeys::FirstTimePlay), "firstTimePlay"},
        {std::string(SaveKeys::DaysPlayed), "days_played"},
        {std::string(SaveKeys::HighLevel), "high_level"},
        {std::string(SaveKeys::AdjustIsUserOrganic), "AdjustManager_IsUserOrganic"},
        {std::string(SaveKeys::AdjustIsCheckedUserOrganic), "AdjustManager_IsCheckedUserOrganic"},
        {std::string(SaveKeys::PanelRatingIsRated), "PanelRating_IsRated"},
        {std::string(SaveKeys::PanelRatingIsCallShowRate), "PanelRating_IsCallShowRate"},
        {std::string(SaveKeys::CallRateCount), "Call_rate_count"},
    };
    for (const auto& [key, expected] : keys) EXPECT_EQ(key, expected);
}

}  // namespace
