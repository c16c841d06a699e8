// The backfill network's app-open advert. AdsManager loads it on its first frame and shows it
// through ShowAd (the launch and the return to the game); AdmobManager::Init loads it once
// the network is up. A loaded advert expires TIMEOUT after it loaded, on the device's
// calendar clock; each close loads the next and stamps AdsManager's TimeCloseAOA.
#pragma once

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

#include "Engine/Core/WallClock.h"
#include "MyLib/Util/Singleton.h"
#include "Platform/Ads/IBackfillAds.h"

class AdmobAOAManager : public Singleton<AdmobAOAManager> {
public:
    static AdmobAOAManager* I() { return Instance(); }

    const std::chrono::hours TIMEOUT{4};

    /// Drops the advert held (if any) and loads a new one (an advert that can still be shown
    /// is kept instead; of two loads only the later counts). Before the network has started
    /// (consent pending) nothing is asked.
    void LoadAd();
    /// Shows the advert when one is loaded, unspent and not expired; else logs why not.
    void ShowAd();
    /// Loaded, unspent and before its expiry.
    bool IsAdAvailable() const;

    nlohmann::json DumpState() const;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void RegisterEvents(const std::shared_ptr<platform::IFullScreenAd>& ad);

    std::shared_ptr<platform::IFullScreenAd> _appOpenAd;
    engine::WallClock::TimePoint _expireTime{};
    bool _loading = false;
    int _loadSerial = 0;
    bool _showing = false;
};
