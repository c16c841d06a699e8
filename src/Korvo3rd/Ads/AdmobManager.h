// The backfill network as the game sees it: the interstitial that stands in for the
// mediation one, the image interstitial shown at the end of loading, and the screen's banner.
//   ShowInterstitial(callBackClose, onWatched): callBackClose runs exactly once, when the
//     advert closes or fails to open, or at once when none is ready; onWatched, when given,
//     runs first and only when an advert that was on screen closed.
//   ShowInterstitialImage(): true when one was put on screen; never waits.
//   ShowBanner(autoRefresh) / HideBanner(): the screen wants a banner or not; HideBanner also
//     hides the mediation banner and stops any refresh.
#pragma once

#include "MyLib/Util/Singleton.h"
#include "Platform/Ads/IBackfillAds.h"

#include <functional>
#include <memory>

class AdmobManager : public Singleton<AdmobManager> {
public:
    /// Once the network has started: loads the interstitials.
    void Init();
    bool IsInitialized() const { return _isInitialized; }

    void ShowInterstitial(std::function<void()> callBackClose, std::function<void()> onWatched = {});
    bool IsCanShowInterstitial() const;
    bool ShowInterstitialImage();

    void ShowBanner(bool autoRefresh);
    void HideBanner();
    bool IsBannerShowing() const { return _isBannerShowing; }

protected:
    void OnDestroy() override;

private:
    void LoadInterstitial();
    void LoadInterstitialImage();
    void LoadBanner();
    engine::Routine IE_RefreshBanner();

    std::shared_ptr<platform::IFullScreenAd> _interstitialAd;
    std::shared_ptr<platform::IFullScreenAd> _interstitialImageAd;
    std::shared_ptr<platform::IBannerView> _bannerView;
    std::function<void()> _callBackCloseInters;
    engine::RoutineHandle _refreshRoutine;
    bool _isInitialized = false;
    bool _isBannerShowing = false;
    bool _autoRefresh = false;
};
