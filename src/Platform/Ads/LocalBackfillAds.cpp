#include "Platform/Ads/LocalBackfillAds.h"

#include <cmath>
#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Platform/Ads/AdPresenter.h"
#include "Platform/Ads/LocalMediationAds.h"
#include "Platform/Settings/Deliver.h"

namespace platform {
namespace {
constexpr int32_t kNoFill = 3;
constexpr int32_t kNotInitialized = 0;
constexpr int32_t kAlreadyShown = 1;

int64_t Micros(double dollars) {
    return static_cast<int64_t>(std::llround(dollars * 1'000'000.0));
}

ResponseInfo Response(const std::string& network, int serial) {
    return ResponseInfo{"local-response-" + std::to_string(serial), "local-source-1", network};
}

const char* FormatName(FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial:
            return "INTER";
        case FullScreenKind::InterstitialImage:
            return "INTER_IMAGE";
        case FullScreenKind::Rewarded:
            return "REWARDED";
        case FullScreenKind::AppOpen:
            break;
    }
    return "APP_OPEN";
}

class LocalFullScreenAd : public IFullScreenAd, public std::enable_shared_from_this<LocalFullScreenAd> {
public:
    LocalFullScreenAd(FullScreenKind kind, AdFormatSettings format, ResponseInfo response, std::string unitId)
        : _kind(kind),
          _format(std::move(format)),
          _response(std::move(response)),
          _unitId(std::move(unitId)) {}
    FullScreenKind Kind() const override { return _kind; }
    bool CanShowAd() const override { return !_shown && !_destroyed; }
    ResponseInfo GetResponseInfo() const override { return _response; }
    Reward GetRewardItem() const override { return Reward{10.0, "coins"}; }
    void Destroy() override { _destroyed = true; }

    void Show() override {
        std::weak_ptr<LocalFullScreenAd> weak = weak_from_this();
        if (!CanShowAd()) {
            Deliver(0.0f, [weak] {
                if (auto ad = weak.lock())
                    ad->OnAdFullScreenContentFailed.Raise(
                        AdError{kAlreadyShown, "The ad has already been shown or destroyed"});
            });
            return;
        }
        _shown = true;
        if (AdPresenter::TakeFault(std::string("backfill:") + FormatName(_kind), AdFaultStage::Show)) {
            Deliver(0.0f, [weak] {
                if (auto ad = weak.lock())
                    ad->OnAdFullScreenContentFailed.Raise(AdError{-1, "Failed to show the ad"});
            });
            return;
        }
        Deliver(0.0f, [weak] {
            auto ad = weak.lock();
            if (!ad) return;
            ad->OnAdFullScreenContentOpened.Raise();
            ad->OnAdImpressionRecorded.Raise();
            ad->OnAdPaid.Raise(AdValue{Micros(ad->_format.Revenue), "USD", AdValuePrecision::Estimated});
            AdPresentation presentation;
            presentation.Format = FormatName(ad->_kind);
            presentation.Network = ad->_format.Network;
            presentation.UnitId = ad->_unitId;
            presentation.Seconds = ad->_format.ShowSeconds;
            presentation.Rewarded = ad->_kind == FullScreenKind::Rewarded;
            // The advert keeps itself alive while it is on screen.
            presentation.Close = [ad](bool watched) {
                Deliver(0.0f, [ad, watched] {
                    if (ad->_kind == FullScreenKind::Rewarded && watched) ad->OnUserEarnedReward.Raise();
                    ad->OnAdFullScreenContentClosed.Raise();
                });
            };
            presentation.Click = [weak] {
                Deliver(0.0f, [weak] {
                    if (auto a = weak.lock()) a->OnAdClicked.Raise();
                });
            };
            AdPresenter::Present(std::move(presentation));
        });
    }

private:
    FullScreenKind _kind;
    AdFormatSettings _format;
    ResponseInfo _response;
    std::string _unitId;
    bool _shown = false;
    bool _destroyed = false;
};

class LocalBannerView : public IBannerView, public std::enable_shared_from_this<LocalBannerView> {
public:
    LocalBannerView(AdFormatSettings format, std::shared_ptr<bool> initialized, int serial,
                    std::string unitId, AdPosition position)
        : _format(std::move(format)),
          _initialized(std::move(initialized)),
          _serial(serial),
          _unitId(std::move(unitId)),
          _position(position) {}
    ~LocalBannerView() override { AdPresenter::RemoveView(Key()); }
    ResponseInfo GetResponseInfo() const override { return Response(_format.Network, _serial); }
    bool IsShowing() const override { return _showing; }
    void Hide() override {
        _showing = false;
        Publish();
    }
    void Destroy() override {
        _destroyed = true;
        _showing = false;
        AdPresenter::RemoveView(Key());
    }

    void LoadAd(const std::map<std::string, std::string>& extras) override {
        _extras = extras;
        // As on the phone, the request's extra (not the view) makes a banner collapsible.
        _collapsible = extras.count("collapsible") > 0;
        std::weak_ptr<LocalBannerView> weak = weak_from_this();
        const bool initialized = *_initialized;
        const bool filled = initialized && RollFill(_format.FillRate);
        Deliver(initialized ? _format.LoadDelaySeconds : 0.0f, [weak, filled, initialized] {
            auto view = weak.lock();
            if (!view || view->_destroyed) return;
            if (!filled) {
                view->OnBannerAdLoadFailed.Raise(initialized
                                                     ? AdError{kNoFill, "No fill"}
                                                     : AdError{kNotInitialized, "Network not initialized"});
                return;
            }
            view->_loaded = true;
            view->_expanded = view->_collapsible;
            view->_impressionDone = false;
            view->Publish();
            view->OnBannerAdLoaded.Raise();
            if (view->_showing) view->Impression();
        });
    }

    void Show() override {
        if (_destroyed) return;
        _showing = true;
        Publish();
        if (_loaded) Impression();
    }

private:
    std::string Key() const { return "backfill:BANNER:" + std::to_string(_serial); }
    // What the screen's advert layer draws: a standard 320 x 50 banner at its position.
    void Publish() {
        if (_destroyed) return;
        AdView view;
        view.Format = "BANNER";
        view.Network = _format.Network;
        view.UnitId = _unitId;
        view.Position = _position;
        view.Width = 320.0f;
        view.Height = 50.0f;
        view.Loaded = _loaded;
        view.Showing = _showing;
        view.Extras = _extras;
        view.Collapsible = _collapsible;
        view.Expanded = _expanded;
        std::weak_ptr<LocalBannerView> weak = weak_from_this();
        view.Click = [weak] {
            Deliver(0.0f, [weak] {
                if (auto v = weak.lock()) v->OnAdClicked.Raise();
            });
        };
        view.Collapse = [weak] {
            auto v = weak.lock();
            if (!v || !v->_expanded) return;
            v->_expanded = false;
            v->Publish();
        };
        AdPresenter::PublishView(Key(), std::move(view));
    }

    // One impression (and one paid event) per loaded advert, when it is first on screen.
    void Impression() {
        if (_impressionDone) return;
        _impressionDone = true;
        std::weak_ptr<LocalBannerView> weak = weak_from_this();
        Deliver(0.0f, [weak] {
            auto view = weak.lock();
            if (!view || view->_destroyed) return;
            view->OnAdImpressionRecorded.Raise();
            view->OnAdPaid.Raise(AdValue{Micros(view->_format.Revenue), "USD", AdValuePrecision::Estimated});
        });
    }

    AdFormatSettings _format;
    std::shared_ptr<bool> _initialized;
    int _serial;
    std::string _unitId;
    AdPosition _position;
    std::map<std::string, std::string> _extras;
    bool _collapsible = false;
    bool _expanded = false;
    bool _loaded = false;
    bool _showing = false;
    bool _destroyed = false;
    bool _impressionDone = false;
};

class LocalNativeAd : public INativeAd, public std::enable_shared_from_this<LocalNativeAd> {
public:
    LocalNativeAd(AdFormatSettings format, int serial) : _format(std::move(format)), _serial(serial) {}
    std::string GetIconTexture() const override { return LocalBackfillAds::kNativeIcon; }
    std::string GetAdChoicesLogoTexture() const override { return LocalBackfillAds::kNativeAdChoices; }
    std::string GetHeadlineText() const override { return LocalBackfillAds::kNativeHeadline; }
    std::string GetCallToActionText() const override { return LocalBackfillAds::kNativeCallToAction; }
    std::string GetAdvertiserText() const override { return LocalBackfillAds::kNativeAdvertiser; }
    ResponseInfo GetResponseInfo() const override { return Response(_format.Network, _serial); }
    void Destroy() override { _destroyed = true; }

    bool RegisterView(NativePart, const void* widget) override {
        if (!widget || _destroyed || !_views.insert(widget).second) return false;
        if (_impressionDone) return true;
        // The first registered widget puts the advert on screen: one impression per advert.
        _impressionDone = true;
        std::weak_ptr<LocalNativeAd> weak = weak_from_this();
        Deliver(0.0f, [weak] {
            auto ad = weak.lock();
            if (!ad || ad->_destroyed) return;
            ad->OnAdImpression.Raise();
            ad->OnPaidEvent.Raise(AdValue{Micros(ad->_format.Revenue), "USD", AdValuePrecision::Estimated});
        });
        return true;
    }

    void PerformClick(const void* widget) override {
        if (_destroyed || !_views.count(widget)) return;
        std::weak_ptr<LocalNativeAd> weak = weak_from_this();
        Deliver(0.0f, [weak] {
            if (auto ad = weak.lock()) ad->OnAdClicked.Raise();
        });
    }

private:
    AdFormatSettings _format;
    int _serial;
    std::set<const void*> _views;
    bool _destroyed = false;
    bool _impressionDone = false;
};

}  // namespace

LocalBackfillAds::LocalBackfillAds(const BackfillSettings& settings) : _settings(settings) {}

LocalBackfillAds::~LocalBackfillAds() {
    for (const auto& weak : _issued) {
        if (auto ad = weak.lock()) {
            ad->OnAdPaid.UnsubscribeAll();
            ad->OnAdImpressionRecorded.UnsubscribeAll();
            ad->OnAdClicked.UnsubscribeAll();
            ad->OnAdFullScreenContentOpened.UnsubscribeAll();
            ad->OnAdFullScreenContentClosed.UnsubscribeAll();
            ad->OnAdFullScreenContentFailed.UnsubscribeAll();
            ad->OnUserEarnedReward.UnsubscribeAll();
        }
    }
}

const AdFormatSettings& LocalBackfillAds::FormatSettings(FullScreenKind kind) const {
    switch (kind) {
        case FullScreenKind::Interstitial:
            return _settings.Interstitial;
        case FullScreenKind::InterstitialImage:
            return _settings.InterstitialImage;
        case FullScreenKind::Rewarded:
            return _settings.Rewarded;
        case FullScreenKind::AppOpen:
            break;
    }
    return _settings.AppOpen;
}

void LocalBackfillAds::Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) {
    std::weak_ptr<bool> initialized = _initialized;
    Deliver(_settings.InitDelaySeconds, [initialized, onComplete = std::move(onComplete)] {
        auto flag = initialized.lock();
        if (!flag) return;
        *flag = true;
        InitializationStatus status;
        status.AdapterStates["LocalAdapter"] = "Ready";
        if (onComplete) onComplete(status);
    });
}

void LocalBackfillAds::Load(FullScreenKind kind, const std::string& unitId, FullScreenLoadCallback onLoaded) {
    const AdFormatSettings& format = FormatSettings(kind);
    std::weak_ptr<bool> alive = _initialized;
    if (!*_initialized) {
        Deliver(0.0f, [alive, onLoaded = std::move(onLoaded)] {
            if (alive.lock() && onLoaded)
                onLoaded(nullptr, AdError{kNotInitialized, "Network not initialized"});
        });
        return;
    }
    const bool filled =
        !AdPresenter::TakeFault(std::string("backfill:") + FormatName(kind), AdFaultStage::Load) &&
        RollFill(format.FillRate);
    auto ad = filled ? std::make_shared<LocalFullScreenAd>(kind, format, Response(format.Network, ++_served),
                                                           unitId)
                     : nullptr;
    if (ad) {
        std::erase_if(_issued, [](const std::weak_ptr<IFullScreenAd>& issued) { return issued.expired(); });
        _issued.push_back(ad);
    }
    engine::Log::Info("Backfill {} load for {}", ToString(kind), unitId);
    Deliver(format.LoadDelaySeconds, [alive, ad, onLoaded = std::move(onLoaded)] {
        if (!alive.lock() || !onLoaded) return;
        if (ad)
            onLoaded(ad, std::nullopt);
        else
            onLoaded(nullptr, AdError{kNoFill, "No fill"});
    });
}

std::shared_ptr<IBannerView> LocalBackfillAds::CreateBannerView(const std::string& unitId,
                                                                AdPosition position, bool collapsible) {
    engine::Log::Info("Backfill banner {} at {}{}", unitId, ToString(position),
                      collapsible ? " (collapsible)" : "");
    return std::make_shared<LocalBannerView>(_settings.Banner, _initialized, ++_served, unitId, position);
}

void LocalBackfillAds::LoadNative(const std::string& unitId, NativeLoadCallback onLoaded) {
    std::weak_ptr<bool> alive = _initialized;
    const bool initialized = *_initialized;
    bool filled = initialized && !AdPresenter::TakeFault("backfill:NATIVE", AdFaultStage::Load);
    // Native batches load in the background every few minutes, whatever the player does: their
    // fill comes from a stream of their own, so a refresh never moves the game's random numbers.
    filled = filled && RollFill(_settings.Native.FillRate, kNativeFillStream);
    auto ad = filled ? std::make_shared<LocalNativeAd>(_settings.Native, ++_served) : nullptr;
    engine::Log::Info("Backfill native load for {}", unitId);
    Deliver(initialized ? _settings.Native.LoadDelaySeconds : 0.0f,
            [alive, ad, initialized, onLoaded = std::move(onLoaded)] {
                if (!alive.lock() || !onLoaded) return;
                if (ad)
                    onLoaded(ad, std::nullopt);
                else
                    onLoaded(nullptr, initialized ? AdError{kNoFill, "No fill"}
                                                  : AdError{kNotInitialized, "Network not initialized"});
            });
}

void LocalBackfillAds::OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) {
    engine::Log::Info("Ad inspector: {} test device(s)", _testDeviceIds.size());
    Deliver(0.0f, [onClosed = std::move(onClosed)] {
        if (onClosed) onClosed(std::nullopt);
    });
}

}  // namespace platform
