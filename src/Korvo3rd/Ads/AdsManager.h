// The one place where the game asks for an advert. Reached as AdsManager::Instance()
// (null when no services object exists: then the caller continues at once itself).
//   ShowInterstitial(actionDone, placement, ignoreCapping): actionDone runs exactly once per
//     call: at once when nothing is shown (switch off, rating gate closed, capping time not
//     passed, ads removed, nothing ready, services not started), else when the advert is
//     hidden, tapped or fails to display. Put the next step inside actionDone.
//   ShowRewarded(callBack, placement, closed): callBack runs only when the reward is earned
//     (at most once per request); with no advert nothing happens. closed, when given, runs
//     exactly once when the request is over: after the reward if any, else when the advert
//     is hidden or fails, or at once when none can be shown.
//   ShowBanner() / HideBanner(), IsCanShowAOA(), ShowAOA(isFirstTime).
#pragma once

#include "Korvo3rd/Ads/OnceAction.h"
#include "MyLib/Util/Singleton.h"
#include "Platform/Ads/AdTypes.h"

#include <chrono>
#include <functional>
#include <string>

class AdsManager : public Singleton<AdsManager> {
public:
    /// Editor fields: the mediation unit ids (deployment settings) and fallbacks.
    void SetUnitIds(std::string banner, std::string interstitial, std::string rewarded);
    void SetUseAdmobIntersBackFill(bool on) { _isUseAdmobIntersBackFill = on; }
    void SetUseAdmobRewardBackFill(bool on) { _isUseAdmobRewardBackFill = on; }

    void ShowInterstitial(std::function<void()> actionDone, const std::string& placement, bool ignoreCapping = false);
    void ShowRewarded(std::function<void()> callBack, const std::string& placement,
                      std::function<void()> closed = {});
    void ShowBanner();
    void HideBanner();
    void ShowMRec();
    void HideMRec();
    bool IsMrecShow() const { return _isMrecShow; }
    bool IsCanShowAOA() const;
    /// Offers an app-open advert; unless isFirstTime, only after the app-open capping time.
    void ShowAOA(bool isFirstTime);

    /// Starts the mediation service (after consent).
    void Init();
    /// Starts the mediation service again when the network is back and it is not running.
    void TryToReInit();
    static bool CheckInternet();
    void LoadInterstitial();
    void ShowMessage(const std::string& msg);

    /// Saved, so they answer with or without the services object.
    static bool IsRemoveAds();
    static void RemoveAds();
    static void ResetRemoveAds();
    static int CountOpenGame();

    /// A full-screen advert was put on screen: the next return from background is its doing.
    bool PauseFromAds = false;
    std::chrono::system_clock::time_point TimeCloseAOA() const { return _timeCloseAOA; }
    void SetTimeCloseAOA(std::chrono::system_clock::time_point t) { _timeCloseAOA = t; }
    /// Where app-open adverts come from (the backfill network); empty: none.
    void SetAppOpenShower(std::function<void()> shower) { _showAppOpen = std::move(shower); }
    /// The resume screen, shown on return from background not caused by an advert.
    void SetResumeScreen(std::function<void()> show) { _showResumeScreen = std::move(show); }

protected:
    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnMediationInitialized();
    void SubscribeCallbacks();
    void LoadRewarded();
    void OnRevenuePaid(const platform::AdInfo& info);
    void Track(const char* tokenSetting);
    double Now() const;

    std::string _bannerAdUnitId;
    std::string _interstitialAdUnitId;
    std::string _rewardedAdUnitId;
    bool _isUseAdmobIntersBackFill = true;
    bool _isUseAdmobRewardBackFill = true;

    OnceAction _callBackInters;
    OnceAction _callBackReward;
    OnceAction _callBackRewardClosed;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    double _timeCloseAds = -999.0;
    bool _isCanShowAOAWhenBackToGame = true;
    bool _isMrecLoaded = false;
    bool _isMrecShow = false;
    bool _subscribed = false;
    std::string _intersPlacement;
    std::string _rewardPlacement;
    std::chrono::system_clock::time_point _timeCloseAOA{};
    std::function<void()> _showAppOpen;
    std::function<void()> _showResumeScreen;
};
