// The mediation ad service on the desktop. Adverts load after the configured delay and fill
// at the configured rate; a shown full-screen advert goes through AdPresenter and reports
// displayed, revenue, (reward) and hidden. Every callback arrives later on the main thread
// (unscaled time), never inside the call that asked. Banners and medium rectangles are
// published to AdPresenter, which the game's overlay draws; a tester's armed fault
// (AdPresenter::FailNext("mediation:INTER")) makes the next load or show fail.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "Platform/Ads/AdPresenter.h"
#include "Platform/Ads/IMediationAds.h"
#include "Platform/Settings/ServiceSettings.h"

namespace platform {

class LocalMediationAds : public IMediationAds {
public:
    explicit LocalMediationAds(const MediationSettings& settings);

    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void SetUserId(const std::string& userId) override { _userId = userId; }
    const std::string& UserId() const { return _userId; }

    void LoadInterstitial(const std::string& unitId) override;
    bool IsInterstitialReady(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId, const std::string& placement) override;

    void LoadRewardedAd(const std::string& unitId) override;
    bool IsRewardedAdReady(const std::string& unitId) const override;
    void ShowRewardedAd(const std::string& unitId, const std::string& placement) override;

    void CreateBanner(const std::string& unitId, AdPosition position) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void UpdateBannerPosition(const std::string& unitId, AdPosition position) override;
    bool IsBannerShowing(const std::string& unitId) const override;
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b, float a) override;
    void SetBannerWidth(const std::string& unitId, float width) override;

    void CreateMRec(const std::string& unitId, AdPosition position) override;
    void ShowMRec(const std::string& unitId) override;
    void HideMRec(const std::string& unitId) override;
    void UpdateMRecPosition(const std::string& unitId, AdPosition position) override;
    void UpdateMRecPoint(const std::string& unitId, float x, float y) override;
    bool IsMRecShowing(const std::string& unitId) const override;
    AdPosition ViewPosition(const std::string& unitId) const;
    float ScreenDensity() const override;

private:
    struct View {
        AdView Screen;        // what the overlay draws
        bool Wanted = false;  // shown as soon as it has loaded
        AdInfo Info;          // what its callbacks carry (no placement)
        std::string Key;      // its name on the screen: "mediation:BANNER:unit"
    };
    enum class Kind { Interstitial, Rewarded, Banner, MRec };

    void Load(Kind kind, const std::string& unitId);
    void ShowFullScreen(Kind kind, const std::string& unitId, const std::string& placement);
    void CreateView(Kind kind, const std::string& unitId, AdPosition position);
    void ShowView(Kind kind, const std::string& unitId);
    void HideView(Kind kind, const std::string& unitId);
    View* FindView(Kind kind, const std::string& unitId);
    /// Tells the screen what the view now looks like.
    void Publish(Kind kind, const std::string& unitId);
    const AdFormatSettings& FormatSettings(Kind kind) const;
    MediationFormatEvents& Events(Kind kind);
    AdInfo Info(Kind kind, const std::string& unitId, const std::string& placement) const;
    /// Runs fn(*this) later unless this service has been destroyed meanwhile.
    template <typename Fn>
    void Later(float seconds, Fn fn);

    MediationSettings _settings;
    std::string _userId;
    bool _initialized = false;
    bool _initializing = false;
    std::set<std::string> _readyInterstitials;
    std::set<std::string> _readyRewarded;
    std::set<std::string> _loading;  // "kind:unit" with a load in flight
    std::map<std::string, View> _banners;
    std::map<std::string, View> _mrecs;
    std::shared_ptr<LocalMediationAds*> _alive;
};

/// The fill rolls of the local networks, on streams apart from the game's random numbers.
/// Native batches reload in the background on their own clock, so they roll on a stream of
/// their own too: a refresh never moves when the other adverts fill.
inline constexpr uint64_t kAdFillStream = 0xad5f111ULL;
inline constexpr uint64_t kNativeFillStream = 0x6e61746976650000ULL;

/// True with the given probability (0 never, 1 always), drawn from the stream.
bool RollFill(double fillRate, uint64_t stream = kAdFillStream);

}  // namespace platform
