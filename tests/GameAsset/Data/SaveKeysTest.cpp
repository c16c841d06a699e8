// Every key each layer saves under, spelled as the players' existing saves hold them: a
// changed letter would silently start a player's progress over. The first test pins the
// spelling of every key of the three key headers; the second drives the code that writes
// them and checks that the store holds exactly those keys, so no call site spells its own.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/SaveKeys.h"
#include "GameAsset/SO/MiniGameInfo.h"
#include "GameAsset/UI/MiniGame/UnlockSkinGroup/UnlockSkinGroup.h"
#include "GameAsset/Util/Static.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/RemoteVariableInfo.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "MyLib/MyLibSaveKeys.h"
#include "MyLib/Setting/TypeToogle.h"

namespace {

TEST(SaveKeys, EveryKeyOfEveryLayerIsSpelledAsSavedGamesHoldIt) {
    const std::pair<std::string, const char*> keys[] = {
        // The shared library: the settings switches.
        {std::string(MyLibSaveKeys::Sound), "Sound"},
        {std::string(MyLibSaveKeys::Music), "Music"},
        {std::string(MyLibSaveKeys::Haptic), "Haptic"},
        {std::string(MyLibSaveKeys::MasterSound), "Master_sound"},
        {SaveKey(TypeToogle::TooggleMusic), "Music"},
        {SaveKey(TypeToogle::ToogleSound), "Sound"},
        {SaveKey(TypeToogle::ToogleHapic), "Haptic"},
        {SaveKey(TypeToogle::ToogleMasterSound), "Master_sound"},
        // The game layer.
        {SaveKeys::MiniGameWinCount("HOPSCOTCH"), "Mini_game_HOPSCOTCH_win_count"},
        {SaveKeys::MiniGameLoseCount("TUG_OF_WAR"), "Mini_game_TUG_OF_WAR_lose_count"},
        {MiniGameInfo::WinCountKey(MiniGameMode::SUGAR_HONEYCOMB), "Mini_game_SUGAR_HONEYCOMB_win_count"},
        {MiniGameInfo::LoseCountKey(MiniGameMode::BREAKING_ICE), "Mini_game_BREAKING_ICE_lose_count"},
        {SaveKeys::CustomData("CurrencyData"), "CustomData_CurrencyData"},
        {SaveKeys::CustomData("PlayerData"), "CustomData_PlayerData"},
        {SaveKeys::SkinIsUnlock(3), "Skin_3_is_unlock"},
        {SaveKeys::SkinIsUnlock(12), "Skin_12_is_unlock"},
        {std::string(SaveKeys::PendingPurchaseSkinId), "Pending_purchase_skin_id"},
        {std::string(SaveKeys::PendingUnlockSkinId), "Pending_unlock_skin_id"},
        {std::string(SaveKeys::PendingUnlockSkinProgress), "Pending_unlock_skin_progress"},
        {SaveKeys::HoneycombIsUnlocked(2), "Honeycomb_2_is_unlocked"},
        {SaveKeys::HoneycombIsCompleted(2), "Honeycomb_2_is_completed"},
        // The service layer.
        {Korvo3rdSaveKeys::RemoteVariable("inter_ad_capping_time"), "RemoteVariable_inter_ad_capping_time"},
        {std::string(Korvo3rdSaveKeys::CountInterShowed), "Count_inter_showed"},
        {std::string(Korvo3rdSaveKeys::CountOpenGame), "CountOpenGame"},
        {std::string(Korvo3rdSaveKeys::IsRemoveAds), "IsRemoveAds"},
        {std::string(Korvo3rdSaveKeys::LastTimePlay), "lastTimePlay"},
        {std::string(Korvo3rdSaveKeys::FirstTimePlay), "firstTimePlay"},
        {std::string(Korvo3rdSaveKeys::DaysPlayed), "days_played"},
        {std::string(Korvo3rdSaveKeys::HighLevel), "high_level"},
        {std::string(Korvo3rdSaveKeys::AdjustIsUserOrganic), "AdjustManager_IsUserOrganic"},
        {std::string(Korvo3rdSaveKeys::AdjustIsCheckedUserOrganic), "AdjustManager_IsCheckedUserOrganic"},
        {std::string(Korvo3rdSaveKeys::PanelRatingIsRated), "PanelRating_IsRated"},
        {std::string(Korvo3rdSaveKeys::PanelRatingIsCallShowRate), "PanelRating_IsCallShowRate"},
        {std::string(Korvo3rdSaveKeys::CallRateCount), "Call_rate_count"},
    };
    for (const auto& [key, expected] : keys) EXPECT_EQ(key, expected);
}

// Writes through the real entry points of each layer and reads back the store's key list:
// a call site that spelled a key of its own would show up here as a stray key.
TEST(SaveKeys, TheWritersSaveUnderExactlyTheSpelledKeys) {
    engine::Runtime runtime;
    engine::SaveStore::OpenInMemory();
    engine::SimulatedWallClock clock(int64_t{1'767'000'000});

    // The service layer.
    AdsManager::RemoveAds();
    engine::GameObject::Create("Ads")->AddComponent<AdsManager>();  // counts the opening
    auto* rating = engine::GameObject::Create("Rating")->AddComponent<PanelRating>();
    rating->ShowIfSatisfiedCondition(true);
    rating->SetIsRated(false);
    AdjustManager::SetIsUserOrganic(false);
    AdjustManager::SetIsCheckedUserOrganic(true);
    auto* analytics = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    analytics->OnInitDone();
    clock.Advance(std::chrono::hours(24));
    analytics->OnInitDone();  // a new day: days played is saved
    RemoteVariableInfo remote;
    remote.Type = EnumRemoteVarible::inter_ad_capping_time;
    remote.TypeVariable = RemoteVariableInfo::EnumVariable::LongValue;
    remote.SaveData();
    runtime.Step(0.02f);

    // The game layer.
    const MiniGameInfo hopscotch(MiniGameMode::HOPSCOTCH, "Hopscotch", "", "x");
    hopscotch.SetWinCount(1);
    hopscotch.SetLoseCount(1);
    UnlockSkinGroup::SetPurchaseSkinId(2);
    UnlockSkinGroup::SetUnlockSkinId(3);
    Static::SetUnlockSkinProgress(33.0f);

    const std::set<std::string> expected = {
        "AdjustManager_IsCheckedUserOrganic",
        "AdjustManager_IsUserOrganic",
        "Call_rate_count",
        "CountOpenGame",
        "IsRemoveAds",
        "Mini_game_HOPSCOTCH_lose_count",
        "Mini_game_HOPSCOTCH_win_count",
        "PanelRating_IsRated",
        "Pending_purchase_skin_id",
        "Pending_unlock_skin_id",
        "Pending_unlock_skin_progress",
        "RemoteVariable_inter_ad_capping_time",
        "days_played",
        "firstTimePlay",
        "lastTimePlay",
    };
    const std::vector<std::string> keys = engine::SaveStore::Keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
}

}  // namespace
