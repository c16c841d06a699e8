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
//   ShowBanner() / ShowBanner(position) / HideBanner(), ShowMRec(...) / HideMRec(),
//   IsCanShowAOA(), ShowAOA(isFirstTime).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Korvo3rd/Ads/OnceAction.h"
#include "Korvo3rd/Ads/TimeScaleHold.h"
#include "MyLib/Util/Singleton.h"
#include "Platform/Ads/AdTypes.h"
#include "Platform/Ads/IBackfillAds.h"

class AdsManager : public Singleton<AdsManager> {
public:
    /// The formats the mediation service starts.
    enum TypeAds : int32_t { Banner = 1, Inters = 2, Rewarded = 4, Mrec = 8, AOA = 16 };

    /// Editor fields: the mediation unit ids (deployment settings) and fallbacks.
    void SetUnitIds(std::string banner, std::string interstitial, std::string rewarded);
    void SetTypeAds(int32_t typeAds) { _typeAds = typeAds; }
    void SetShowBannerOnLoad(bool on) { _isShowBannerOnLoad = on; }
    void SetDefaultPositions(platform::AdPosition banner, platform::AdPosition mrec);
    void SetUseAdmobIntersBackFill(bool on) { _isUseAdmobIntersBackFill = on; }
    void SetUseAdmobRewardBackFill(bool on) { _isUseAdmobRewardBackFill = on; }
    void SetShowMRECWhenIntersFailed(bool on) { _isShowMRECWhenIntersFailed = on; }
    void SetTimeDelayShowBtnCloseIntersFake(float seconds) { _timeDelayShowBtnCloseIntersFake = seconds; }
    /// The fake interstitial's full-screen panel and its close button (built by the overlay).
    void SetIntersFakePanel(engine::GameObject* panel, engine::GameObject* closeButton);

    void ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                          bool ignoreCapping = false);
    void ShowRewarded(std::function<void()> callBack, const std::string& placement,
                      std::function<void()> closed = {});
    void ShowBanner();
    void ShowBanner(platform::AdPosition position);
    void HideBanner();
    void ShowMRec();
    /// At a point in pixels (top-left corner, from the screen's top-left).
    void ShowMRec(glm::vec2 pixelPosition);
    void ShowMRec(platform::AdPosition viewPosition);
    void HideMRec();
    bool IsMrecShow() const { return _isMrecShow; }
    /// 300 x 250 view units in pixels.
    glm::vec2 GetMRecPixelSize() const;
    bool IsCanShowAOA() const;
    /// Offers an app-open advert; unless isFirstTime, only after the app-open capping time.
    void ShowAOA(bool isFirstTime);

    /// Starts the mediation service (after consent).
    void Init();
    /// Starts the mediation service again when the network is back and it is not running.
    void TryToReInit();
    static bool CheckInternet();
    void LoadInterstitial();
    /// The fake interstitial's close button.
    void CloseIntersFake_OnClick();
    bool IsIntersFakeShowing() const { return _fakeHold.Held(); }
    void ShowMessage(const std::string& msg);

    /// Saved, so they answer with or without the services object.
    static bool IsRemoveAds();
    static void RemoveAds();
    static void ResetRemoveAds();
    static int CountOpenGame();
    static int CountInterShowed();

    /// A full-screen advert was put on screen: the next return from background is its doing.
    bool PauseFromAds = false;
    std::chrono::system_clock::time_point TimeCloseAOA() const { return _timeCloseAOA; }
    void SetTimeCloseAOA(std::chrono::system_clock::time_point t) { _timeCloseAOA = t; }
    /// Where app-open adverts come from (the backfill network's manager); empty: the local
    /// app-open advert of the backfill network, loaded and shown here.
    void SetAppOpenShower(std::function<void()> shower) { _showAppOpen = std::move(shower); }
    /// The resume screen, shown on return from background not caused by an advert.
    void SetResumeScreen(std::function<void()> show) { _showResumeScreen = std::move(show); }

    /// The policy's state for the console: retries, capping clocks, what is loaded.
    nlohmann::json DumpState() const;

protected:
    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnMediationInitialized();
    void SubscribeRevenue();
    void SubscribeInterstitial();
    void SubscribeRewarded();
    void SubscribeBanner();
    void SubscribeMRec();
    void CreateBanner();
    void CreateMRec();
    void LoadRewarded();
    void ShowIntersFake();
    engine::Routine IE_ShowIntersFake();
    void LoadAOA();
    void OnRevenuePaid(const platform::AdInfo& info, const std::string& placement);
    void Track(const char* tokenSetting);
    double Now() const;
    static float BackOff(int attempts);
    std::string MRecUnitId() const;

    std::string _bannerAdUnitId;
    std::string _interstitialAdUnitId;
    std::string _rewardedAdUnitId;
    int32_t _typeAds = Banner | Inters | Rewarded | Mrec;
    bool _isShowBannerOnLoad = false;
    platform::AdPosition _defaultBannerPosition = platform::AdPosition::BottomCenter;
    platform::AdPosition _defaultMRECPosition = platform::AdPosition::Centered;
    engine::Ref<engine::GameObject> _panelIntersFake;
    engine::Ref<engine::GameObject> _btnCloseMrecFake;
    float _timeDelayShowBtnCloseIntersFake = 5.0f;
    bool _isShowMRECWhenIntersFailed = true;
    bool _isUseAdmobIntersBackFill = true;
    bool _isUseAdmobRewardBackFill = true;

    OnceAction _callBackInters;
    OnceAction _callBackReward;
    OnceAction _callBackRewardClosed;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    int _bannerRetryAttempt = 0;
    int _mrecRetryAttempt = 0;
    int _aoaRetryAttempt = 0;
    double _timeCloseAds = -999.0;
    bool _isCanShowAOAWhenBackToGame = true;
    bool _isMrecLoaded = false;
    bool _isBannerLoaded = false;
    bool _isMrecShow = false;
    bool _subscribed = false;
    std::string _intersPlacement;
    std::string _rewardPlacement;
    std::chrono::system_clock::time_point _timeCloseAOA{};
    std::function<void()> _showAppOpen;
    std::function<void()> _showResumeScreen;
    TimeScaleHold _fakeHold;
    engine::RoutineHandle _fakeRoutine;
    std::shared_ptr<platform::IFullScreenAd> _appOpenAd;
    bool _appOpenLoading = false;
};
