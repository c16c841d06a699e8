// The cache of preloaded native adverts, on the services object. Init() (from AdmobManager
// once the backfill network is up) loads a batch of five at once and a fresh batch every
// 300 s of game time; each batch replaces the last. Views take a random cached advert
// (GetNativeAd) or request their own. Every paid event of an advert is reported once:
// by the cache for its adverts, by a view for the advert it requested itself (ReportPaid).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "MyLib/Util/Singleton.h"
#include "Platform/Ads/IBackfillAds.h"

class NativeAdsManager : public Singleton<NativeAdsManager> {
public:
    static constexpr int kBatchSize = 5;
    static constexpr float kReloadSeconds = 300.0f;

    /// Starts the cache; a second call does nothing.
    void Init();
    bool IsInitialized() const { return _isInit; }
    /// A uniformly random cached advert (it stays in the cache), or null when it is empty.
    std::shared_ptr<platform::INativeAd> GetNativeAd() const;
    const std::vector<std::shared_ptr<platform::INativeAd>>& CacheNativeAds() const {
        return _cacheNativeAds;
    }
    /// Batches started since Init.
    int Batches() const { return _batches; }

    /// Books one paid event of a native advert: the log lines and the revenue analytics.
    static void ReportPaid(const platform::AdValue& value, const platform::ResponseInfo& responseInfo);
    /// Paid events booked in this run, and native impressions seen.
    static int PaidCount() { return _paidCount; }
    static int ImpressionCount() { return _impressionCount; }
    static void CountImpression();
    static void ResetCounts();

    /// The cache and every native view, for the "ads" section of the dump.
    static nlohmann::json Dump();

protected:
    void OnDestroy() override;

private:
    engine::Routine IE_LoadNativeAds();
    void LoadNativeAds();

    std::vector<std::shared_ptr<platform::INativeAd>> _cacheNativeAds;
    /// Every advert the cache subscribed to, so it can let go of them when destroyed.
    std::vector<std::weak_ptr<platform::INativeAd>> _subscribed;
    bool _isInit = false;
    int _batches = 0;
    static inline int _paidCount = 0;
    static inline int _impressionCount = 0;
};
