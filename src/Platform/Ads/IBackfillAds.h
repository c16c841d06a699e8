// The backfill ad network: full-screen adverts (interstitial, image interstitial, rewarded,
// app-open), banner views and native adverts, plus its advertising-consent service.
// Loads complete with an advert handle or an error; every advert event arrives on the main
// thread, never inside the call that caused it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Event.h"
#include "Platform/Ads/AdTypes.h"

namespace platform {

enum class FullScreenKind : int32_t { Interstitial = 0, InterstitialImage = 1, Rewarded = 2, AppOpen = 3 };
const char* ToString(FullScreenKind kind);

/// One loaded full-screen advert. Shown at most once.
class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;
    virtual FullScreenKind Kind() const = 0;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
    /// Rewarded only: what the reward is.
    virtual Reward GetRewardItem() const { return {}; }

    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;
    /// Rewarded only: the user earned the reward.
    engine::Event<> OnUserEarnedReward;
};

/// One banner view; loads, then shows and hides on request.
class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void LoadAd(const std::map<std::string, std::string>& extras) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsShowing() const = 0;
    /// Held by the view (a banner's log lines and paid events read it in play).
    virtual const ResponseInfo& GetResponseInfo() const = 0;

    engine::Event<> OnBannerAdLoaded;
    engine::Event<AdError> OnBannerAdLoadFailed;
    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
};

/// The parts of a native advert the game draws with its own widgets.
enum class NativePart : int32_t {
    Icon = 0,
    AdChoicesLogo = 1,
    Headline = 2,
    CallToAction = 3,
    Advertiser = 4
};
const char* ToString(NativePart part);

class INativeAd {
public:
    virtual ~INativeAd() = default;
    /// Image files (paths) for the icon and the AdChoices logo; empty when absent.
    virtual std::string GetIconTexture() const = 0;
    virtual std::string GetAdChoicesLogoTexture() const = 0;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
    virtual std::string GetAdvertiserText() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
    /// Ties a widget of the game to a part, so impressions and clicks on it count.
    /// Returns false when the widget was already registered or is null.
    virtual bool RegisterView(NativePart part, const void* widget) = 0;
    /// The registered widget was tapped.
    virtual void PerformClick(const void* widget) = 0;
    virtual void Destroy() = 0;

    engine::Event<AdValue> OnPaidEvent;
    engine::Event<> OnAdImpression;
    engine::Event<> OnAdClicked;
};

using FullScreenLoadCallback = std::function<void(std::shared_ptr<IFullScreenAd>, std::optional<AdError>)>;
using NativeLoadCallback = std::function<void(std::shared_ptr<INativeAd>, std::optional<AdError>)>;

/// Adapter name → its initialisation state, as the network reports on start.
struct InitializationStatus {
    std::map<std::string, std::string> AdapterStates;
};

class IBackfillAds {
public:
    virtual ~IBackfillAds() = default;
    virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;
    /// Starts the network; the completion gets nullopt when it failed.
    virtual void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(FullScreenKind kind, const std::string& unitId, FullScreenLoadCallback onLoaded) = 0;
    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdPosition position,
                                                          bool collapsible) = 0;
    virtual void LoadNative(const std::string& unitId, NativeLoadCallback onLoaded) = 0;
    virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) = 0;
};

// ---- Consent ----

enum class ConsentStatus : int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ToString(ConsentStatus status);

enum class DebugGeography : int32_t { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    DebugGeography Geography = DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

class IConsent {
public:
    virtual ~IConsent() = default;
    /// Completes with an error message, or nullopt on success.
    virtual void Update(const ConsentRequestParameters& parameters,
                        std::function<void(std::optional<std::string>)> onDone) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual bool IsPrivacyOptionsRequired() const = 0;
    /// Shows the consent form when the service requires one; completes when dismissed.
    virtual void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string>)> onDone) = 0;
    virtual void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onDone) = 0;
    virtual void Reset() = 0;
};

}  // namespace platform
