/*
 * Creates one backfill banner view, loads adverts into it and passes the results on through
 * OnLoadSuccess and OnLoadFail. LoadBanner makes the view on first use and reuses it afterwards,
 * always leaving it hidden, so ShowBanner has to follow before anything is seen. The collapsible
 * setting picks the unit id, the kind of view and the request extras. DestroyBanner drops the
 * view, and the next LoadBanner makes a new one.
 */
#include "Korvo3rd/Ads/AdmobBannerLoader.h"

#include "Engine/Core/Log.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Platform/Settings/ServiceHub.h"

std::string AdmobBannerLoader::UnitId() const {
    return UnitIdRef();
}

const std::string& AdmobBannerLoader::UnitIdRef() const {
    // Static because GetStringRef may hand this fallback back by reference, and a local string
    // would be gone once the function returned.
    static const std::string none;
    return RemoteConfigControl::GetStringRef(_isCollapsible ? EnumRemoteVarible::BANNER_AD_UNIT_ID_COLLAPSIBLE
                                                            : EnumRemoteVarible::BANNER_AD_UNIT_ID_NORMAL,
                                             none);
}

void AdmobBannerLoader::LoadBanner() {
    // The switch is read with a default of false, so banners stay off until the remote value turns
    // them on.
    if (AdsManager::IsRemoveAds() ||
        !RemoteConfigControl::GetBool(EnumRemoteVarible::banner_ad_on_off, false))
        return;
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    // No request before the consent step has started the network.
    if (!network || !network->IsInitialized()) return;
    // The unit id is read only when a view is made. A changed remote id therefore takes effect
    // after DestroyBanner, not on the next load.
    if (!_bannerView) {
        const std::string& unitId = UnitIdRef();
        engine::Log::Info("Creating banner view : {}", unitId);
        DestroyBanner();
        _bannerView = network->CreateBannerView(unitId, platform::AdPosition::BottomCenter, _isCollapsible);
        if (!_bannerView) {
            engine::Log::Error("The backfill network made no banner view for {}", unitId);
            return;
        }
        // Subscribed once per view and before its first LoadAd, so no result is missed and
        // repeated loads do not stack up handlers.
        RegisterEvents();
        engine::Log::Info("Banner view created.");
    }
    // The same request every time: the entry is kept rather than made again.
    if (!_isCollapsible) {
        _extras.clear();
    } else if (_extras.size() != 1 || _extras.count("collapsible") == 0) {
        _extras.clear();
        _extras["collapsible"] = "bottom";
    }
    engine::Log::Info("Loading banner ad.");
    // Cleared before the request, so an answer that arrives during LoadAd is not overwritten
    // afterwards.
    _isLoaded = false;
    ++_loads;
    _bannerView->LoadAd(_extras);
    // A fresh load is never on screen until someone shows it.
    _bannerView->Hide();
}

void AdmobBannerLoader::RegisterEvents() {
    platform::IBannerView* view = _bannerView.get();
    // The view lives inside this loader (DestroyBanner and OnDestroy let it go), so its
    // handlers may reach the loader; the response comes from the view itself.
    std::weak_ptr<platform::IBannerView> weak = _bannerView;
    view->OnBannerAdLoaded.Subscribe(this, [this, weak] {
        // Set before OnLoadSuccess runs, so a listener that checks the loaded state sees the new
        // value.
        _isLoaded = true;
        auto v = weak.lock();
        if (v) {
            const platform::ResponseInfo& response = v->GetResponseInfo();
            // The same text as platform::ToString(response), without building it.
            engine::Log::Info("Banner view loaded an ad with response : {} ({})", response.ResponseId,
                              response.AdSourceName);
        } else {
            engine::Log::Info("Banner view loaded an ad with response : ");
        }
        if (OnLoadSuccess) OnLoadSuccess();
    });
    // _isLoaded is not touched here: LoadBanner had already cleared it for this request.
    view->OnBannerAdLoadFailed.Subscribe(this, [this](platform::AdError error) {
        engine::Log::Error("Banner view failed to load an ad with error : {}", error.Message);
        if (OnLoadFail) OnLoadFail();
    });
    view->OnAdPaid.Subscribe(this, [weak](platform::AdValue value) {
        auto v = weak.lock();
        // Without the view there is no response to attach to the payment, so nothing is reported.
        if (!v) return;
        AnalyticsManager::LogAdImpressionAdmob("BANNER", value, v->GetResponseInfo());
        engine::Log::Info("Banner view paid {} {}.", value.ValueMicros, value.CurrencyCode);
    });
    view->OnAdImpressionRecorded.Subscribe(this,
                                           [] { engine::Log::Info("Banner view recorded an impression."); });
    view->OnAdClicked.Subscribe(this, [] { engine::Log::Info("Banner view was clicked."); });
    view->OnAdFullScreenContentOpened.Subscribe(
        this, [] { engine::Log::Info("Banner view full screen content opened."); });
    view->OnAdFullScreenContentClosed.Subscribe(
        this, [] { engine::Log::Info("Banner view full screen content closed."); });
}

// Does not check _isLoaded, so a caller that wants a filled banner should wait for OnLoadSuccess.
// Without a view, this and HideBanner do nothing.
void AdmobBannerLoader::ShowBanner() {
    if (!_bannerView) return;
    engine::Log::Info("Showing banner view.");
    _bannerView->Show();
}

void AdmobBannerLoader::HideBanner() {
    if (!_bannerView) return;
    engine::Log::Info("Hiding banner view.");
    _bannerView->Hide();
}

void AdmobBannerLoader::DestroyBanner() {
    if (!_bannerView) return;
    engine::Log::Info("Destroying banner view.");
    // The view is moved to a local and the state cleared before Destroy, so a handler that runs
    // during it finds this loader already empty.
    auto view = std::move(_bannerView);
    _bannerView.reset();
    _isLoaded = false;
    view->Destroy();
}

// Releases the view along with the loader, because its load handlers capture a bare `this`.
void AdmobBannerLoader::OnDestroy() {
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

// "loads" counts the requests sent, not the adverts received: LoadBanner raises it just before
// each LoadAd, and calls refused earlier are not counted.
nlohmann::json AdmobBannerLoader::DumpState() const {
    return {{"collapsible", _isCollapsible}, {"unitId", UnitId()}, {"view", HasView()}, {"loaded", _isLoaded},
            {"showing", IsShowing()},        {"loads", _loads},    {"extras", _extras}};
}
