// The mediation ad service: interstitial, rewarded, banner and medium rectangle, each with
// its own callbacks. Callbacks arrive on the main thread, never inside the call that asked.
#pragma once

#include <string>

#include "Engine/Core/Event.h"
#include "Platform/Ads/AdTypes.h"

namespace platform {

/// The callbacks of one format. Every one carries the unit id. The values are lent to the
/// listeners for the call (a listener taking them by value gets its own copy).
struct MediationFormatEvents {
    engine::Event<const std::string&, const AdInfo&> Loaded;
    engine::Event<const std::string&, const AdError&> LoadFailed;
    engine::Event<const std::string&, const AdInfo&> Displayed;
    engine::Event<const std::string&, const AdError&, const AdInfo&> DisplayFailed;
    engine::Event<const std::string&, const AdInfo&> Clicked;
    engine::Event<const std::string&, const AdInfo&> Hidden;
    engine::Event<const std::string&, const AdInfo&> RevenuePaid;
    /// Rewarded only.
    engine::Event<const std::string&, const AdInfo&> RewardReceived;
};

class IMediationAds {
public:
    virtual ~IMediationAds() = default;

    /// Starts the service; Initialized is raised when it is ready.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId, const std::string& placement) = 0;

    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId, const std::string& placement) = 0;

    virtual void CreateBanner(const std::string& unitId, AdPosition position) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void UpdateBannerPosition(const std::string& unitId, AdPosition position) = 0;
    virtual bool IsBannerShowing(const std::string& unitId) const = 0;
    virtual void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b, float a) = 0;
    /// Width in view units.
    virtual void SetBannerWidth(const std::string& unitId, float width) = 0;

    virtual void CreateMRec(const std::string& unitId, AdPosition position) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;
    virtual void UpdateMRecPosition(const std::string& unitId, AdPosition position) = 0;
    /// Moves the medium rectangle's top-left corner to (x, y) view units from the top-left.
    virtual void UpdateMRecPoint(const std::string& unitId, float x, float y) = 0;
    virtual bool IsMRecShowing(const std::string& unitId) const = 0;

    /// Pixels per view unit.
    virtual float ScreenDensity() const { return 1.0f; }

    engine::Event<> Initialized;
    MediationFormatEvents Interstitial;
    MediationFormatEvents Rewarded;
    MediationFormatEvents Banner;
    MediationFormatEvents MRec;
};

}  // namespace platform
