/*
 * Forwards calls to the advert, analytics and rating classes without keeping any state. Advert
 * managers are looked up again on every call, so one that is absent now and present later needs no
 * setup here. A missing manager turns show and hide calls into no-ops, while calls with a
 * continuation run it themselves. Level events pass through RunningGameHasMode first, and game
 * events get their name from GameEventName.
 */
#include "GameAsset/Util/GameServices.h"

#include "Engine/Core/Time.h"
#include "Korvo3rd/Ads/TimeScaleHold.h"

#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/SO/MiniGameInfo.h"
#include "GameAsset/Util/Static.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"

namespace GameServices {

// `next` is moved only inside the branch that returns, so the fallback below still holds the
// caller's function intact. An empty function is skipped, because calling an empty std::function
// throws.
void ShowInterstitial(const std::string& placement, std::function<void()> next) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInterstitial(std::move(next), placement, false);
        return;
    }
    if (next) next();
}

// Without an AdsManager, `onReward` is dropped unrun and only `onClosed` is called: the caller's
// flow goes on, but nothing is granted.
void ShowRewarded(const std::string& placement, std::function<void()> onReward,
                  std::function<void()> onClosed) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowRewarded(std::move(onReward), placement, std::move(onClosed));
        return;
    }
    if (onClosed) onClosed();
}

void ShowBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void HideBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void ShowBackfillBanner(bool autoRefresh) {
    if (AdmobManager* admob = AdmobManager::Instance()) admob->ShowBanner(autoRefresh);
}

void HideBackfillBanner() {
    if (AdmobManager* admob = AdmobManager::Instance()) admob->HideBanner();
}

void ShowMRec() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMRec();
}

void HideMRec() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec();
}

void SetNativeAdsActive(bool active) {
    NativeAdsUI::OnActiveNativeAds.Raise(active);
}

// The policy check applies only here; the launch variant calls ShowAOA(true) without asking
// IsCanShowAOA.
void ShowAppOpenOnResume() {
    if (AdsManager* ads = AdsManager::Instance(); ads && ads->IsCanShowAOA()) ads->ShowAOA(false);
}

void ShowAppOpenAtLaunch() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAOA(true);
}

bool ShowImageInterstitial() {
    AdmobManager* admob = AdmobManager::Instance();
    return admob && admob->ShowInterstitialImage();
}

// Time is touched only at zero holds. With one hold left the call does nothing, and it is not
// remembered for later.
void ResumeGameTime() {
    if (TimeScaleHold::ActiveHolds() == 0) engine::Time::SetTimeScale(1.0f);
}

bool IsAdsRemoved() {
    return AdsManager::IsRemoveAds();
}

// The removal is recorded before the banners are hidden, so AdmobBannerLoader::LoadBanner, which
// tests IsRemoveAds first, already refuses a new load by then.
void RemoveAds() {
    AdsManager::RemoveAds();
    HideBackfillBanner();
    HideBanner();
    HideMRec();
}

bool IsUserOrganic() {
    return AdjustManager::IsUserOrganic();
}

namespace {

// Only a selected game that reports no mode gives false. With no manager or no game info the
// answer is true, so level events are still logged.
bool RunningGameHasMode() {
    const GameManager* manager = GameManager::Instance();
    const MiniGameInfo* info = manager ? manager->GetMiniGameInfo() : nullptr;
    return !info || info->HasMode();
}

}  // namespace

void LogLevelStart() {
    if (RunningGameHasMode()) AnalyticsManager::LogLevelStartNoParamEvent();
}

void LogLevelEnd(bool success) {
    if (RunningGameHasMode()) AnalyticsManager::LogLevelEndEvent(success);
}

void LogEvent(const std::string& name) {
    AnalyticsManager::LogEvent(name);
}

void LogEvent(const std::string& name, const std::vector<platform::Parameter>& parameters) {
    AnalyticsManager::LogEvent(name, parameters);
}

// A game called "Sky Run" with suffix "_home" gives "game_Sky_Run_home"; with no game it is
// "game_NONE_home". The suffix brings its own underscore, as none is added here.
std::string GameEventName(std::string_view suffix) {
    const GameManager* manager = GameManager::Instance();
    const MiniGameInfo* info = manager ? manager->GetMiniGameInfo() : nullptr;
    const std::string name =
        info ? Static::ReplaceSpaceWithUnderscore(info->GameName()) : std::string("NONE");
    return "game_" + name + std::string(suffix);
}

void LogGameEvent(std::string_view suffix) {
    AnalyticsManager::LogEvent(GameEventName(suffix));
}

// The global object, then its panel, must exist before the check runs; if either is missing, this
// game end is not passed on for counting.
bool RatingCheck() {
    GlobalObject* global = GlobalObject::Instance();
    PanelRating* rating = global ? global->GetPanelRating() : nullptr;
    return rating && rating->ShowIfSatisfiedCondition(true);
}

}  // namespace GameServices
