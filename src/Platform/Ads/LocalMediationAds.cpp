#include "Platform/Ads/LocalMediationAds.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Platform/Ads/AdPresenter.h"
#include "Platform/Settings/Deliver.h"

namespace platform {
namespace {
constexpr int32_t kNoFill = 204;
constexpr int32_t kNotInitialized = -5601;
constexpr int32_t kNotReady = -23;

const char* FormatName(int kind) {
    static const char* names[] = {"INTER", "REWARDED", "BANNER", "MREC"};
    return names[kind];
}
}  // namespace

bool RollFill(double fillRate) {
    if (fillRate >= 1.0) return true;
    if (fillRate <= 0.0) return false;
    return engine::Random::Value() < static_cast<float>(fillRate);
}

LocalMediationAds::LocalMediationAds(const MediationSettings& settings)
    : _settings(settings), _alive(std::make_shared<LocalMediationAds*>(this)) {}

void LocalMediationAds::Later(float seconds, std::function<void(LocalMediationAds&)> fn) {
    std::weak_ptr<LocalMediationAds*> alive = _alive;
    Deliver(seconds, [alive, fn = std::move(fn)] {
        if (auto self = alive.lock()) fn(**self);
    });
}

void LocalMediationAds::Initialize() {
    if (_initialized || _initializing) return;
    _initializing = true;
    Later(_settings.InitDelaySeconds, [](LocalMediationAds& self) {
        self._initializing = false;
        self._initialized = true;
        engine::Log::Info("Mediation service initialised");
        self.Initialized.Raise();
    });
}

const AdFormatSettings& LocalMediationAds::FormatSettings(Kind kind) const {
    switch (kind) {
        case Kind::Interstitial: return _settings.Interstitial;
        case Kind::Rewarded: return _settings.Rewarded;
        case Kind::Banner: return _settings.Banner;
        case Kind::MRec: break;
    }
    return _settings.MRec;
}

MediationFormatEvents& LocalMediationAds::Events(Kind kind) {
    switch (kind) {
        case Kind::Interstitial: return Interstitial;
        case Kind::Rewarded: return Rewarded;
        case Kind::Banner: return Banner;
        case Kind::MRec: break;
    }
    return MRec;
}

AdInfo LocalMediationAds::Info(Kind kind, const std::string& unitId, const std::string& placement) const {
    const AdFormatSettings& format = FormatSettings(kind);
    return AdInfo{unitId, FormatName(static_cast<int>(kind)), format.Network, placement, format.Revenue};
}

void LocalMediationAds::Load(Kind kind, const std::string& unitId) {
    if (!_initialized) {
        Later(0.0f, [kind, unitId](LocalMediationAds& self) {
            self.Events(kind).LoadFailed.Raise(unitId, AdError{kNotInitialized, "SDK not initialized"});
        });
        return;
    }
    const std::string key = std::to_string(static_cast<int>(kind)) + ":" + unitId;
    if (!_loading.insert(key).second) return;  // one load per unit at a time, as the SDK does
    const bool filled = RollFill(FormatSettings(kind).FillRate);
    Later(FormatSettings(kind).LoadDelaySeconds, [kind, unitId, key, filled](LocalMediationAds& self) {
        self._loading.erase(key);
        if (!filled) {
            self.Events(kind).LoadFailed.Raise(unitId, AdError{kNoFill, "No Fill"});
            return;
        }
        if (kind == Kind::Interstitial) self._readyInterstitials.insert(unitId);
        if (kind == Kind::Rewarded) self._readyRewarded.insert(unitId);
        if (kind == Kind::Banner || kind == Kind::MRec) {
            auto& views = kind == Kind::Banner ? self._banners : self._mrecs;
            auto it = views.find(unitId);
            if (it == views.end()) return;  // destroyed meanwhile
            it->second.Loaded = true;
        }
        self.Events(kind).Loaded.Raise(unitId, self.Info(kind, unitId, ""));
        if (kind == Kind::Banner || kind == Kind::MRec) {
            auto& views = kind == Kind::Banner ? self._banners : self._mrecs;
            if (views[unitId].Wanted) self.ShowView(kind, unitId);
        }
    });
}

void LocalMediationAds::LoadInterstitial(const std::string& unitId) { Load(Kind::Interstitial, unitId); }
void LocalMediationAds::LoadRewardedAd(const std::string& unitId) { Load(Kind::Rewarded, unitId); }

bool LocalMediationAds::IsInterstitialReady(const std::string& unitId) const {
    return _readyInterstitials.count(unitId) > 0;
}
bool LocalMediationAds::IsRewardedAdReady(const std::string& unitId) const { return _readyRewarded.count(unitId) > 0; }

void LocalMediationAds::ShowInterstitial(const std::string& unitId, const std::string& placement) {
    ShowFullScreen(Kind::Interstitial, unitId, placement);
}
void LocalMediationAds::ShowRewardedAd(const std::string& unitId, const std::string& placement) {
    ShowFullScreen(Kind::Rewarded, unitId, placement);
}

void LocalMediationAds::ShowFullScreen(Kind kind, const std::string& unitId, const std::string& placement) {
    auto& ready = kind == Kind::Interstitial ? _readyInterstitials : _readyRewarded;
    const AdInfo info = Info(kind, unitId, placement);
    if (ready.erase(unitId) == 0) {
        Later(0.0f, [kind, unitId, info](LocalMediationAds& self) {
            self.Events(kind).DisplayFailed.Raise(unitId, AdError{kNotReady, "Ad not ready"}, info);
        });
        return;
    }
    Later(0.0f, [kind, unitId, info](LocalMediationAds& self) {
        self.Events(kind).Displayed.Raise(unitId, info);
        self.Events(kind).RevenuePaid.Raise(unitId, info);
        std::weak_ptr<LocalMediationAds*> alive = self._alive;
        AdPresentation presentation;
        presentation.Format = info.AdFormat;
        presentation.Network = info.NetworkName;
        presentation.Seconds = self.FormatSettings(kind).ShowSeconds;
        presentation.Rewarded = kind == Kind::Rewarded;
        presentation.Close = [alive, kind, unitId, info](bool watched) {
            // The close comes from the presenter: hand it to the next frame like any callback.
            Deliver(0.0f, [alive, kind, unitId, info, watched] {
                auto self = alive.lock();
                if (!self) return;
                if (kind == Kind::Rewarded && watched) (*self)->Rewarded.RewardReceived.Raise(unitId, info);
                (*self)->Events(kind).Hidden.Raise(unitId, info);
            });
        };
        AdPresenter::Present(std::move(presentation));
    });
}

void LocalMediationAds::CreateView(Kind kind, const std::string& unitId, AdPosition position) {
    auto& views = kind == Kind::Banner ? _banners : _mrecs;
    View& view = views[unitId];
    view.Position = position;
    if (!view.Loaded) Load(kind, unitId);
}

void LocalMediationAds::ShowView(Kind kind, const std::string& unitId) {
    auto& views = kind == Kind::Banner ? _banners : _mrecs;
    auto it = views.find(unitId);
    if (it == views.end()) {
        engine::Log::Warning("Mediation {} {} shown before it was created", FormatName(static_cast<int>(kind)), unitId);
        return;
    }
    View& view = it->second;
    view.Wanted = true;
    if (!view.Loaded || view.Showing) return;
    view.Showing = true;
    const AdInfo info = Info(kind, unitId, "");
    Later(0.0f, [kind, unitId, info](LocalMediationAds& self) {
        self.Events(kind).Displayed.Raise(unitId, info);
        self.Events(kind).RevenuePaid.Raise(unitId, info);
    });
}

void LocalMediationAds::CreateBanner(const std::string& unitId, AdPosition position) {
    CreateView(Kind::Banner, unitId, position);
}
void LocalMediationAds::ShowBanner(const std::string& unitId) { ShowView(Kind::Banner, unitId); }
void LocalMediationAds::HideBanner(const std::string& unitId) {
    if (auto it = _banners.find(unitId); it != _banners.end()) it->second.Wanted = it->second.Showing = false;
}
void LocalMediationAds::UpdateBannerPosition(const std::string& unitId, AdPosition position) {
    if (auto it = _banners.find(unitId); it != _banners.end()) it->second.Position = position;
}
bool LocalMediationAds::IsBannerShowing(const std::string& unitId) const {
    auto it = _banners.find(unitId);
    return it != _banners.end() && it->second.Showing;
}

void LocalMediationAds::CreateMRec(const std::string& unitId, AdPosition position) {
    CreateView(Kind::MRec, unitId, position);
}
void LocalMediationAds::ShowMRec(const std::string& unitId) { ShowView(Kind::MRec, unitId); }
void LocalMediationAds::HideMRec(const std::string& unitId) {
    if (auto it = _mrecs.find(unitId); it != _mrecs.end()) it->second.Wanted = it->second.Showing = false;
}
void LocalMediationAds::UpdateMRecPosition(const std::string& unitId, AdPosition position) {
    if (auto it = _mrecs.find(unitId); it != _mrecs.end()) it->second.Position = position;
}
bool LocalMediationAds::IsMRecShowing(const std::string& unitId) const {
    auto it = _mrecs.find(unitId);
    return it != _mrecs.end() && it->second.Showing;
}

AdPosition LocalMediationAds::ViewPosition(const std::string& unitId) const {
    if (auto it = _banners.find(unitId); it != _banners.end()) return it->second.Position;
    if (auto it = _mrecs.find(unitId); it != _mrecs.end()) return it->second.Position;
    return AdPosition::BottomCenter;
}

}  // namespace platform
