/*
 * Holds at most one app-open advert and takes it through load, show, close and reload. OnAwake
 * hands AdsManager a function that leads to ShowAd, and LoadAd fills the slot once the network is
 * initialized. RegisterEvents closes the loop: when the advert closes, it calls LoadAd again. The
 * _showing flag marks the held advert as spent, and _loadSerial decides which load's answer is
 * accepted.
 */
#include "Korvo3rd/Ads/AdmobAOAManager.h"

#include "Engine/Core/Log.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Platform/Settings/ServiceHub.h"

void AdmobAOAManager::OnAwake() {
    if (AdsManager* ads = AdsManager::Instance()) {
        // The function captures nothing and looks the instance up when it runs, so it does not
        // hold a pointer to this object.
        ads->SetAppOpenShower([] {
            if (AdmobAOAManager* aoa = AdmobAOAManager::I()) aoa->ShowAd();
        });
    }
}

// The shower is withdrawn first, so AdsManager no longer has a way in while the advert is being
// destroyed.
void AdmobAOAManager::OnDestroy() {
    if (AdsManager* ads = AdsManager::Instance()) ads->SetAppOpenShower({});
    if (_appOpenAd) _appOpenAd->Destroy();
    _appOpenAd.reset();
}

// The comparison is strict: an advert loaded at 10:00 expires at 14:00, so it is available at
// 13:59 and no longer at 14:00.
bool AdmobAOAManager::IsAdAvailable() const {
    return _appOpenAd && _appOpenAd->CanShowAd() && engine::WallClock::Now() < _expireTime;
}

// An advert being shown does not count as worth keeping, which lets the close handler replace it
// even if it still reports that it can show. The network test comes before the old advert is
// destroyed, so a refused call leaves the held one in place.
void AdmobAOAManager::LoadAd() {
    // A good advert thrown away for a new one only costs a request.
    if (IsAdAvailable() && !_showing) return;
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    // Nothing is asked of the network before the consent step has started it; its start
    // (AdmobManager::Init) asks again.
    if (!network || !network->IsInitialized()) return;
    if (_appOpenAd) {
        engine::Log::Info("Destroying app open ad.");
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    _showing = false;
    engine::Log::Info("Loading app open ad.");
    _loading = true;
    // Only the latest load counts: an earlier one that answers late is dropped.
    const int serial = ++_loadSerial;
    engine::Ref<AdmobAOAManager> self(this);
    network->Load(
        platform::FullScreenKind::AppOpen, RemoteConfigControl::GetString(EnumRemoteVarible::OPEN_AD_UNIT_ID),
        [self, serial](std::shared_ptr<platform::IFullScreenAd> ad, std::optional<platform::AdError> error) {
            if (!self || serial != self->_loadSerial) return;
            self->_loading = false;
            // A failed load leaves the slot empty, since the old advert was dropped before the
            // request; no retry is started here.
            if (error) {
                engine::Log::Error("App open ad failed to load an ad with error : {}", error->Message);
                return;
            }
            if (!ad) {
                engine::Log::Error(
                    "Unexpected error: App open ad load event fired with  null ad and null error.");
                return;
            }
            engine::Log::Info("App open ad loaded with response : {}",
                              platform::ToString(ad->GetResponseInfo()));
            self->_appOpenAd = ad;
            // The expiry counts from the moment the advert arrived, not from when it was
            // requested.
            self->_expireTime = engine::WallClock::Now() + self->TIMEOUT;
            self->RegisterEvents(ad);
        });
}

void AdmobAOAManager::RegisterEvents(const std::shared_ptr<platform::IFullScreenAd>& ad) {
    // The advert owns its handlers, so a shared pointer captured in one would keep the advert
    // alive through itself. The weak pointer avoids that cycle.
    std::weak_ptr<platform::IFullScreenAd> weak = ad;
    engine::Ref<AdmobAOAManager> self(this);
    ad->OnAdPaid.Subscribe(this, [weak](platform::AdValue value) {
        auto a = weak.lock();
        if (!a) return;
        AnalyticsManager::LogAdImpressionAdmob("AOA", value, a->GetResponseInfo());
        engine::Log::Info("App open ad paid {} {}.", value.ValueMicros, value.CurrencyCode);
    });
    ad->OnAdImpressionRecorded.Subscribe(this,
                                         [] { engine::Log::Info("App open ad recorded an impression."); });
    ad->OnAdClicked.Subscribe(this, [] { engine::Log::Info("App open ad was clicked."); });
    ad->OnAdFullScreenContentOpened.Subscribe(
        this, [] { engine::Log::Info("App open ad full screen content opened."); });
    ad->OnAdFullScreenContentClosed.Subscribe(this, [self] {
        engine::Log::Info("App open ad full screen content closed.");
        if (!self) return;
        // _showing is still true at this point, so LoadAd does not take the early return meant for
        // an unspent advert.
        self->LoadAd();
        if (AdsManager* ads = AdsManager::Instance()) ads->SetTimeCloseAOA(engine::WallClock::Now());
    });
    ad->OnAdFullScreenContentFailed.Subscribe(this, [self](platform::AdError error) {
        engine::Log::Error("App open ad failed to open full screen content with error : {}", error.Message);
        if (self) self->_showing = false;
    });
}

// A missing, expired or already shown advert ends in the same log line, and no load is started
// from here.
void AdmobAOAManager::ShowAd() {
    if (!IsAdAvailable() || _showing) {
        engine::Log::Error("App open ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing app open ad.");
    _showing = true;
    // Set before Show, so AdsManager already knows that an advert is the cause when the pause
    // arrives.
    if (AdsManager* ads = AdsManager::Instance()) ads->PauseFromAds = true;
    _appOpenAd->Show();
}

nlohmann::json AdmobAOAManager::DumpState() const {
    // Seconds left until expiry: an hour before it gives 3600. A time already past is negative
    // here and is reported as 0 below.
    const double left =
        _appOpenAd ? std::chrono::duration<double>(_expireTime - engine::WallClock::Now()).count() : 0.0;
    return {{"loaded", static_cast<bool>(_appOpenAd)},
            {"available", IsAdAvailable()},
            {"loading", _loading},
            {"expiresIn", std::max(0.0, left)}};
}
