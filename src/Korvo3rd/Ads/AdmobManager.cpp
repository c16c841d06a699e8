#include "Korvo3rd/Ads/AdmobManager.h"

#include "Engine/Core/Log.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsManager.h"
#include "Korvo3rd/Ads/OnceAction.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Platform/Settings/ServiceHub.h"

void AdmobManager::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    engine::Log::Info("REQUEST ADS");
    LoadInterstitial();
    LoadInterstitialImage();
    if (NativeAdsManager* native = NativeAdsManager::Instance()) native->Init();
}

void AdmobManager::LoadInterstitial() {
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    if (!network || !_isInitialized) return;
    engine::Ref<AdmobManager> self(this);
    network->Load(platform::FullScreenKind::Interstitial,
                  RemoteConfigControl::GetString(EnumRemoteVarible::INTER_BACKFILL_AD_UNIT_ID),
                  [self](std::shared_ptr<platform::IFullScreenAd> ad, std::optional<platform::AdError> error) {
                      if (!self) return;
                      if (error || !ad) {
                          engine::Log::Warning("Backfill interstitial failed to load: {}",
                                               error ? error->Message : "no advert");
                          return;
                      }
                      ad->OnAdPaid.Subscribe(self.Get(), [w = std::weak_ptr(ad)](platform::AdValue value) {
                          if (auto a = w.lock()) AnalyticsManager::LogAdImpressionAdmob("INTERS", value, a->GetResponseInfo());
                      });
                      self->_interstitialAd = std::move(ad);
                  });
}

void AdmobManager::LoadInterstitialImage() {
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    if (!network || !_isInitialized) return;
    engine::Ref<AdmobManager> self(this);
    network->Load(platform::FullScreenKind::InterstitialImage,
                  RemoteConfigControl::GetString(EnumRemoteVarible::INTER_IMAGE_AD_UNIT_ID),
                  [self](std::shared_ptr<platform::IFullScreenAd> ad, std::optional<platform::AdError> error) {
                      if (!self) return;
                      if (error || !ad) return;
                      self->_interstitialImageAd = std::move(ad);
                  });
}

bool AdmobManager::IsCanShowInterstitial() const { return _interstitialAd && _interstitialAd->CanShowAd(); }

void AdmobManager::ShowInterstitial(std::function<void()> callBackClose, std::function<void()> onWatched) {
    OnceAction done(std::move(callBackClose));
    if (!IsCanShowInterstitial()) {
        done();
        LoadInterstitial();
        return;
    }
    auto ad = std::move(_interstitialAd);
    engine::Ref<AdmobManager> self(this);
    OnceAction watched(std::move(onWatched));
    auto finish = [self, done, watched, ad](bool closed) {
        if (closed) watched();
        done();
        ad->OnAdFullScreenContentClosed.Unsubscribe(ad.get());
        ad->OnAdFullScreenContentFailed.Unsubscribe(ad.get());
        if (self) self->LoadInterstitial();
    };
    ad->OnAdFullScreenContentClosed.Subscribe(ad.get(), [finish] { finish(true); });
    ad->OnAdFullScreenContentFailed.Subscribe(ad.get(), [finish](platform::AdError) { finish(false); });
    if (AdsManager* ads = AdsManager::Instance()) ads->PauseFromAds = true;
    ad->Show();
}

bool AdmobManager::ShowInterstitialImage() {
    if (!_interstitialImageAd || !_interstitialImageAd->CanShowAd()) return false;
    auto ad = std::move(_interstitialImageAd);
    engine::Ref<AdmobManager> self(this);
    // The advert on screen is held by its own handlers until it closes or fails: nothing
    // else keeps it, and a network drops an advert whose last holder lets go.
    auto release = [ad] {
        ad->OnAdFullScreenContentClosed.Unsubscribe(ad.get());
        ad->OnAdFullScreenContentFailed.Unsubscribe(ad.get());
    };
    ad->OnAdFullScreenContentClosed.Subscribe(ad.get(), [self, release] {
        release();
        if (self) self->LoadInterstitialImage();
    });
    ad->OnAdFullScreenContentFailed.Subscribe(ad.get(), [release](platform::AdError) { release(); });
    if (AdsManager* ads = AdsManager::Instance()) ads->PauseFromAds = true;
    ad->Show();
    return true;
}

void AdmobManager::ShowBanner(bool autoRefresh) {
    _isBannerShowing = true;
    _autoRefresh = autoRefresh;
    LoadBanner();
    if (_autoRefresh && !IsCoroutineRunning(_refreshRoutine)) _refreshRoutine = StartCoroutine(IE_RefreshBanner());
}

void AdmobManager::LoadBanner() {
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    const bool allowed = RemoteConfigControl::GetBool(EnumRemoteVarible::banner_ad_on_off, false) &&
                         !(AdsManager::Instance() && AdsManager::Instance()->IsRemoveAds());
    if (!network || !_isInitialized || !allowed) return;
    if (_bannerView) _bannerView->Destroy();
    _bannerView = network->CreateBannerView(RemoteConfigControl::GetString(EnumRemoteVarible::BANNER_AD_UNIT_ID_NORMAL),
                                            platform::AdPosition::BottomCenter, false);
    if (!_bannerView) return;
    engine::Ref<AdmobManager> self(this);
    std::weak_ptr<platform::IBannerView> weak = _bannerView;
    _bannerView->OnBannerAdLoaded.Subscribe(this, [self, weak] {
        auto view = weak.lock();
        if (self && view && self->_isBannerShowing) view->Show();
    });
    _bannerView->OnAdPaid.Subscribe(this, [weak](platform::AdValue value) {
        if (auto view = weak.lock()) AnalyticsManager::LogAdImpressionAdmob("BANNER", value, view->GetResponseInfo());
    });
    _bannerView->LoadAd({{"collapsible", "bottom"}});
}

engine::Routine AdmobManager::IE_RefreshBanner() {
    while (_isBannerShowing && _autoRefresh) {
        const int64_t period = RemoteConfigControl::GetLong(EnumRemoteVarible::time_refresh_banner, 30);
        co_await engine::WaitForSecondsRealtime(static_cast<float>(period > 0 ? period : 30));
        if (_isBannerShowing && _autoRefresh) LoadBanner();
    }
}

void AdmobManager::HideBanner() {
    _isBannerShowing = false;
    _autoRefresh = false;
    StopCoroutine(_refreshRoutine);
    if (_bannerView) {
        _bannerView->Hide();
        _bannerView->Destroy();
        _bannerView.reset();
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void AdmobManager::OnDestroy() {
    if (_bannerView) _bannerView->Destroy();
}
