// The backfill ad network on the desktop: full-screen adverts, banner views and native
// adverts that load after the configured delay and fill at the configured rate. Shown
// full-screen adverts go through AdPresenter. Events arrive later on the main thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Ads/IBackfillAds.h"
#include "Platform/Settings/ServiceSettings.h"

namespace platform {

class LocalBackfillAds : public IBackfillAds {
public:
    explicit LocalBackfillAds(const BackfillSettings& settings);
    /// Lets go of the handlers of every advert still out: one on screen is held by its own
    /// handlers until it closes, which it never will once the network is gone.
    ~LocalBackfillAds() override;

    void SetTestDeviceIds(std::vector<std::string> ids) override { _testDeviceIds = std::move(ids); }
    const std::vector<std::string>& TestDeviceIds() const { return _testDeviceIds; }
    void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) override;
    bool IsInitialized() const override { return *_initialized; }
    void Load(FullScreenKind kind, const std::string& unitId, FullScreenLoadCallback onLoaded) override;
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdPosition position,
                                                  bool collapsible) override;
    void LoadNative(const std::string& unitId, NativeLoadCallback onLoaded) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) override;

    /// The texts and images every local native advert carries.
    static constexpr const char* kNativeHeadline = "Feather Friends: Farm Run";
    static constexpr const char* kNativeCallToAction = "Install";
    static constexpr const char* kNativeAdvertiser = "Korvo Local";
    static constexpr const char* kNativeIcon = "ads/native_icon.png";
    static constexpr const char* kNativeAdChoices = "ads/adchoices.png";

    /// The banner views made so far, each out with a caller or free to be made again.
    struct BannerViewPool;

private:
    const AdFormatSettings& FormatSettings(FullScreenKind kind) const;

    BackfillSettings _settings;
    std::vector<std::string> _testDeviceIds;
    std::shared_ptr<bool> _initialized = std::make_shared<bool>(false);
    int _served = 0;
    std::vector<std::weak_ptr<IFullScreenAd>> _issued;
    std::shared_ptr<BannerViewPool> _bannerViews;
};

}  // namespace platform
