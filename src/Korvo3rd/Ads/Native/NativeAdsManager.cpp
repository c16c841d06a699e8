/*
 * Keeps a small pool of native adverts filled from the backfill network and totals their revenue
 * and impressions. Init starts a coroutine that calls LoadNativeAds over and over, and the
 * network's callbacks fill the cache as answers arrive. GetNativeAd shares an advert without
 * removing it, so one advert can be on several views and outlive its batch. The totals are static,
 * and the views add the adverts they requested themselves to them.
 */
#include "Korvo3rd/Ads/Native/NativeAdsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Korvo3rd/Ads/Native/NativeAdsViewBase.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Platform/Settings/ServiceHub.h"

void NativeAdsManager::Init() {
    if (_isInit) return;
    // Set before the coroutine starts, so a repeated call cannot run a second reload loop beside
    // the first.
    _isInit = true;
    StartCoroutine(IE_LoadNativeAds());
}

engine::Routine NativeAdsManager::IE_LoadNativeAds() {
    while (true) {
        LoadNativeAds();
        co_await engine::WaitForSeconds(kReloadSeconds);
    }
}

// Between the clear and the first answer the cache is empty, so GetNativeAd returns null and a
// view starting then makes its own request.
void NativeAdsManager::LoadNativeAds() {
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    const std::string unitId = RemoteConfigControl::GetString(EnumRemoteVarible::NATIVE_AD_UNIT_ID);
    // The previous batch goes; views already showing one of its adverts keep it.
    _cacheNativeAds.clear();
    // Each callback carries its batch number. If a request of batch 1 answers after batch 2 has
    // begun, 1 differs from 2 and the advert is dropped.
    const int batch = ++_batches;
    if (!network) {
        engine::Log::Warning("NativeAdsManager: no backfill network; the native cache stays empty");
        return;
    }
    engine::Ref<NativeAdsManager> self(this);
    for (int i = 0; i < kBatchSize; ++i) {
        network->LoadNative(unitId, [self, batch](std::shared_ptr<platform::INativeAd> ad,
                                                  std::optional<platform::AdError> error) {
            NativeAdsManager* manager = self.Get();
            if (!manager) return;
            if (error || !ad) {
                engine::Log::Info("NativeAdsManager: a native load failed: {}",
                                  error ? error->Message : "no advert");
                return;
            }
            // A load of an older batch that answers late would grow the new batch past five.
            if (batch != manager->_batches) return;
            ad->OnAdImpression.Subscribe(manager, [] {
                engine::Log::Info("Native_Ad_Impression");
                CountImpression();
            });
            // The advert holds this handler, so capturing a shared pointer would make it own
            // itself and never be freed. The weak pointer breaks that cycle.
            ad->OnPaidEvent.Subscribe(manager, [weak = std::weak_ptr(ad)](platform::AdValue value) {
                engine::Log::Error("nativeeeee ad paid");
                auto advert = weak.lock();
                ReportPaid(value, advert ? advert->GetResponseInfo() : platform::ResponseInfo{});
            });
            // Expired entries go before each insertion, which keeps the list from growing with
            // every reload.
            std::erase_if(manager->_subscribed, [](const auto& weak) { return weak.expired(); });
            manager->_subscribed.push_back(ad);
            manager->_cacheNativeAds.push_back(std::move(ad));
        });
    }
}

std::shared_ptr<platform::INativeAd> NativeAdsManager::GetNativeAd() const {
    if (_cacheNativeAds.empty()) return nullptr;
    // The upper bound has to be exclusive: with five adverts the valid indexes are 0 to 4.
    return _cacheNativeAds[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(_cacheNativeAds.size())))];
}

void NativeAdsManager::OnDestroy() {
    // Adverts still on screen outlive the cache; their events must not reach it.
    for (const auto& weak : _subscribed) {
        if (auto ad = weak.lock()) {
            ad->OnAdImpression.Unsubscribe(this);
            ad->OnPaidEvent.Unsubscribe(this);
        }
    }
    _subscribed.clear();
    _cacheNativeAds.clear();
}

void NativeAdsManager::ReportPaid(const platform::AdValue& value,
                                  const platform::ResponseInfo& responseInfo) {
    ++_paidCount;
    AnalyticsManager::LogAdImpressionAdmob("NATIVE", value, responseInfo);
    engine::Log::Info("Native ad paid {} {}.", value.ValueMicros, value.CurrencyCode);
}

void NativeAdsManager::CountImpression() {
    ++_impressionCount;
}

void NativeAdsManager::ResetCounts() {
    _paidCount = 0;
    _impressionCount = 0;
}

// Answers without a manager too: cache and batches are then 0, while the static totals and the
// views are still reported.
nlohmann::json NativeAdsManager::Dump() {
    nlohmann::json json = nlohmann::json::object();
    const NativeAdsManager* manager = Instance();
    json["cache"] = manager ? static_cast<int>(manager->_cacheNativeAds.size()) : 0;
    json["batches"] = manager ? manager->_batches : 0;
    json["paid"] = _paidCount;
    json["impressions"] = _impressionCount;
    nlohmann::json views = nlohmann::json::array();
    int loading = 0, shown = 0, off = 0;
    for (const NativeAdsViewBase* view : NativeAdsViewBase::All()) {
        const NativeAdsViewBase::State state = view->GetState();
        // Each comparison adds 0 or 1. An idle view is in none of the three counts, so their sum
        // can be below the length of the views list.
        loading += state == NativeAdsViewBase::State::Loading;
        shown += state == NativeAdsViewBase::State::Shown;
        off += state == NativeAdsViewBase::State::Off;
        views.push_back(view->Dump());
    }
    json["loading"] = loading;
    json["shown"] = shown;
    json["off"] = off;
    json["views"] = std::move(views);
    return json;
}
