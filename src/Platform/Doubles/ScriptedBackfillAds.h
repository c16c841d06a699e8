// A backfill network whose answers the test scripts: initialisation, and per format what the
// next load returns and how the next show of a full-screen advert ends.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "Platform/Ads/IBackfillAds.h"
#include "Platform/Doubles/ScriptedOutcomes.h"

namespace platform::doubles {

class ScriptedBackfillAds : public IBackfillAds {
public:
    ScriptedBackfillAds();
    float CallbackDelay = 0.0f;
    /// Initialize answers with a status (true), with none (false), or never (nullopt).
    std::optional<bool> InitializeAnswer = true;

    void NextLoad(FullScreenKind kind, LoadOutcome outcome) { _loads[kind].push_back(outcome); }
    void NextShow(FullScreenKind kind, ShowOutcome outcome) { _shows[kind].push_back(outcome); }
    void NextBannerLoad(LoadOutcome outcome) { _bannerLoads.push_back(outcome); }
    /// What a banner load answers once the queued outcomes are spent.
    LoadOutcome BannerLoadsAfterQueue = LoadOutcome::NeverAnswers;
    /// Every banner view created, as it stands now.
    struct BannerRecord {
        std::string UnitId;
        bool CollapsibleView = false;
        std::map<std::string, std::string> Extras;  // of the last request
        int Loads = 0;
        bool Showing = false;
        bool Destroyed = false;
    };
    const std::vector<std::shared_ptr<BannerRecord>>& Banners() const { return _banners; }
    /// Banner views shown and not destroyed.
    int BannersShowing() const;
    void NextNativeLoad(LoadOutcome outcome) { _nativeLoads.push_back(outcome); }
    int NativeLoadCalls() const { return _nativeLoadCalls; }
    /// Every native advert handed out, in order, so a test can raise its events.
    const std::vector<std::shared_ptr<INativeAd>>& NativeAds() const { return _nativeAds; }
    int LoadCalls(FullScreenKind kind) const;
    /// The unit id of the last load of a kind; empty when none.
    std::string LastUnitId(FullScreenKind kind) const;
    int InitializeCalls() const { return _initializeCalls; }
    const std::vector<std::string>& TestDeviceIds() const { return _testDeviceIds; }

    void SetTestDeviceIds(std::vector<std::string> ids) override { _testDeviceIds = std::move(ids); }
    void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) override;
    bool IsInitialized() const override { return _initialized; }
    void Load(FullScreenKind kind, const std::string& unitId, FullScreenLoadCallback onLoaded) override;
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdPosition position,
                                                  bool collapsible) override;
    void LoadNative(const std::string& unitId, NativeLoadCallback onLoaded) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) override;

    /// The next outcome of a queue (NeverAnswers when empty).
    static LoadOutcome Take(std::deque<LoadOutcome>& queue);

private:
    void Later(std::function<void()> fn);

    bool _initialized = false;
    int _initializeCalls = 0;
    std::vector<std::string> _testDeviceIds;
    std::map<FullScreenKind, std::deque<LoadOutcome>> _loads;
    std::map<FullScreenKind, std::deque<ShowOutcome>> _shows;
    std::map<FullScreenKind, int> _loadCalls;
    std::map<FullScreenKind, std::string> _lastUnitIds;
    std::deque<LoadOutcome> _bannerLoads;
    std::vector<std::shared_ptr<BannerRecord>> _banners;
    std::deque<LoadOutcome> _nativeLoads;
    int _nativeLoadCalls = 0;
    std::vector<std::shared_ptr<INativeAd>> _nativeAds;
    std::shared_ptr<ScriptedBackfillAds*> _alive;
};

}  // namespace platform::doubles
