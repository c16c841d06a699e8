// The backfill network as the game sees it: the interstitial that stands in for the
// mediation one, the image interstitial shown at the end of loading, a rewarded advert that
// nothing in the game asks for, and the screen's collapsible banner with its hand-over to
// the mediation banner.
//   ShowInterstitial(callBackClose, onWatched): callBackClose runs exactly once per call,
//     when that call's advert closes or fails to open, or at once when none is ready (each
//     call keeps its own continuation, so overlapping calls all continue); onWatched, when
//     given, runs first and only when an advert that was on screen closed. A shown
//     interstitial is not reloaded on close: the next call finds it spent and loads again.
//   ShowInterstitialImage(): true when one was put on screen; never waits; loaded once a run.
//   ShowBanner(autoRefresh) / HideBanner(): the screen wants a banner or not. Every
//     time_refresh_banner s (scaled) a collapsible banner loads; when it loads it is shown
//     for 6 s of real time, then the mediation banner takes over. HideBanner stops it all
//     and leaves no banner on screen.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "MyLib/Util/Singleton.h"
#include "Platform/Ads/IBackfillAds.h"

class AdmobBannerLoader;

class AdmobManager : public Singleton<AdmobManager> {
public:
    /// How long a loaded collapsible banner stays before the mediation banner takes over.
    static constexpr float kCollapsibleSeconds = 6.0f;
    /// The refresh period used when the server sends none that is positive.
    static constexpr float kMinRefreshSeconds = 30.0f;

    /// Editor field: the collapsible banner's loader.
    void SetBannerCollapsible(AdmobBannerLoader* loader);
    /// Set from the settings (the network's test unit for rewarded adverts).
    std::string RewardedAdUnitId;

    /// Once the network has started (a second call does nothing).
    void Init();
    bool IsInitialized() const { return _isInitialized; }

    void ShowInterstitial(std::function<void()> callBackClose, std::function<void()> onWatched = {});
    bool IsCanShowInterstitial() const;
    bool ShowInterstitialImage();
    /// Shows the rewarded advert if one is loaded (callBack on the reward), else loads one.
    void ShowRewarded(std::function<void()> callBack);

    void ShowBanner(bool autoRefresh);
    void HideBanner();
    /// Restarts the refresh cycle when the screen wants a banner.
    void ReloadBanner();
    bool IsBannerShowing() const { return _isBannerShowing; }
    bool IsCollapsibleShow() const { return _isCollapsibleShow; }
    /// The refresh period now: time_refresh_banner, or the minimum when it is not positive.
    float RefreshSeconds() const;

    nlohmann::json DumpState() const;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void LoadInterstitial();
    void LoadInterstitialImage();
    void LoadRewarded();
    void OnCollapsibleLoaded();
    void OnCollapsibleFailed();
    engine::Routine IE_RefreshBanner();
    engine::Routine IE_HandOver();

    engine::Ref<AdmobBannerLoader> _bannerCollapsible;
    std::shared_ptr<platform::IFullScreenAd> _interstitialAd;
    std::shared_ptr<platform::IFullScreenAd> _interstitialImageAd;
    std::shared_ptr<platform::IFullScreenAd> _rewardedAd;
    engine::RoutineHandle _handOver;
    bool _isInitialized = false;
    bool _isBannerShowing = false;
    bool _isCollapsibleShow = false;
    bool _autoRefresh = false;
    bool _refreshFallbackLogged = false;
};
