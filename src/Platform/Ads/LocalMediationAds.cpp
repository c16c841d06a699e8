/*
 * Plays the part of a mediation SDK on the desktop: loads take the configured delay, fill by
 * chance or fail on a planted fault, and report through the event set of their format. A filled
 * full-screen load puts its unit in a ready set, which a show uses up before handing the advert to
 * AdPresenter. Banners and MRecs are views kept by unit id, whose state is published to
 * AdPresenter after a change. Events are raised from later deliveries, not inside the call that
 * caused them, and are dropped once the service is gone. Initialize must have completed before a
 * load can succeed.
 */
#include "Platform/Ads/LocalMediationAds.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Platform/Ads/AdPresenter.h"
#include "Platform/Settings/Deliver.h"

namespace platform {
namespace {
// Codes carried by the AdError of a failure event: a load that did not fill, a load before
// initialisation has completed, and a show of a unit with no loaded advert.
constexpr int32_t kNoFill = 204;
constexpr int32_t kNotInitialized = -5601;
constexpr int32_t kNotReady = -23;
// The order of the names must match the numeric values of Kind, as callers cast the kind to an
// index; there is no bounds check. The names also go into the fault keys and view keys, so
// renaming one changes those too.
const char* FormatName(int kind) {
    static const char* names[] = {"INTER", "REWARDED", "BANNER", "MREC"};
    return names[kind];
}
}  // namespace

bool RollFill(double fillRate, uint64_t stream) {
    // The networks draw from a stream of their own: how often and when adverts load (a
    // settings file that pins the fill, a banner's refresh, a reload on close) never shifts
    // the random numbers the game draws.
    const float roll = engine::Random::StreamValue(stream);
    // The draw above comes before these checks, so a rate pinned at 1 or 0 still takes its value
    // from the stream. In between, the roll must be strictly below the rate: at 0.75 a roll of 0.5
    // fills and a roll of 0.75 does not.
    if (fillRate >= 1.0) return true;
    if (fillRate <= 0.0) return false;
    return roll < static_cast<float>(fillRate);
}

// _alive holds the address of this object, and pending callbacks reach the service through it, so
// a copied or moved service would leave them pointing at the old one.
LocalMediationAds::LocalMediationAds(const MediationSettings& settings)
    : _settings(settings), _alive(std::make_shared<LocalMediationAds*>(this)) {}

// Runs fn with the service after the delay, or not at all if the service has been destroyed by
// then. The delivery's lambda is not mutable, so fn must be callable as const.
template <typename Fn>
void LocalMediationAds::Later(float seconds, Fn fn) {
    // The callable goes into the delivery as it is (no wrapper of its own), so a small one
    // stays inside the delivery's storage.
    std::weak_ptr<LocalMediationAds*> alive = _alive;
    Deliver(seconds, [alive, fn = std::move(fn)] {
        // The lock holds the small pointer cell, not the service itself, so an event handler run
        // from here must not destroy the service.
        if (auto self = alive.lock()) fn(**self);
    });
}

void LocalMediationAds::Initialize() {
    // A second call is ignored both during the delay and after it, so Initialized is raised once.
    if (_initialized || _initializing) return;
    _initializing = true;
    Later(_settings.InitDelaySeconds, [](LocalMediationAds& self) {
        // The flags change before the event is raised, so a handler of Initialized can start loads
        // straight away.
        self._initializing = false;
        self._initialized = true;
        engine::Log::Info("Mediation service initialised");
        self.Initialized.Raise();
    });
}

const AdFormatSettings& LocalMediationAds::FormatSettings(Kind kind) const {
    switch (kind) {
        case Kind::Interstitial:
            return _settings.Interstitial;
        case Kind::Rewarded:
            return _settings.Rewarded;
        case Kind::Banner:
            return _settings.Banner;
        case Kind::MRec:
            break;
    }
    // MRec leaves the switch to end here, which gives the function a return on every path.
    return _settings.MRec;
}

MediationFormatEvents& LocalMediationAds::Events(Kind kind) {
    switch (kind) {
        case Kind::Interstitial:
            return Interstitial;
        case Kind::Rewarded:
            return Rewarded;
        case Kind::Banner:
            return Banner;
        case Kind::MRec:
            break;
    }
    return MRec;
}

AdInfo LocalMediationAds::Info(Kind kind, const std::string& unitId, const std::string& placement) const {
    const AdFormatSettings& format = FormatSettings(kind);
    return AdInfo{unitId, FormatName(static_cast<int>(kind)), format.Network, placement, format.Revenue};
}

namespace {
// The key under which AdPresenter is asked for a planted fault, one per format and not per unit:
// kind 1 gives "mediation:REWARDED".
std::string FaultKey(int kind) {
    return std::string("mediation:") + FormatName(kind);
}
}  // namespace

// Starts a load whose result arrives as Loaded or LoadFailed. Full-screen formats become ready to
// show, while a banner or MRec needs its view to exist when the load lands.
void LocalMediationAds::Load(Kind kind, const std::string& unitId) {
    if (!_initialized) {
        Later(0.0f, [kind, unitId](LocalMediationAds& self) {
            self.Events(kind).LoadFailed.Raise(unitId, AdError{kNotInitialized, "SDK not initialized"});
        });
        return;
    }
    // The kind is part of the key, so the same unit id can load under two formats at once: unit
    // "a" of kind 1 gives "1:a".
    const std::string key = std::to_string(static_cast<int>(kind)) + ":" + unitId;
    // A repeated request raises no event of its own; the caller hears the result of the load
    // already running.
    if (!_loading.insert(key).second) return;  // one load per unit at a time, as the SDK does
    // The outcome is settled at the call and merely reported after the delay. A planted fault
    // short-circuits the test, so no fill is drawn for that load.
    const bool filled = !AdPresenter::TakeFault(FaultKey(static_cast<int>(kind)), AdFaultStage::Load) &&
                        RollFill(FormatSettings(kind).FillRate);
    Later(FormatSettings(kind).LoadDelaySeconds, [kind, unitId, key, filled](LocalMediationAds& self) {
        // Released before any event is raised, so a LoadFailed handler can ask for the same unit
        // again at once without being taken for a duplicate.
        self._loading.erase(key);
        if (!filled) {
            self.Events(kind).LoadFailed.Raise(unitId, AdError{kNoFill, "No Fill"});
            return;
        }
        if (kind == Kind::Interstitial) self._readyInterstitials.insert(unitId);
        if (kind == Kind::Rewarded) self._readyRewarded.insert(unitId);
        if (kind == Kind::Banner || kind == Kind::MRec) {
            View* view = self.FindView(kind, unitId);
            if (!view) return;  // destroyed meanwhile
            // The view is marked as loaded before Loaded is raised, so a handler that shows it
            // gets it on screen immediately.
            view->Screen.Loaded = true;
            self.Publish(kind, unitId);
        }
        self.Events(kind).Loaded.Raise(unitId, self.Info(kind, unitId, ""));
        if (kind == Kind::Banner || kind == Kind::MRec) {
            // Wanted is read after the Loaded handlers have run, so a show or hide made there
            // counts. This is where a view shown before its load finished appears; if a handler
            // has shown it already, ShowView returns without raising its events twice.
            View* view = self.FindView(kind, unitId);
            if (view && view->Wanted) self.ShowView(kind, unitId);
        }
    });
}

void LocalMediationAds::LoadInterstitial(const std::string& unitId) {
    Load(Kind::Interstitial, unitId);
}
void LocalMediationAds::LoadRewardedAd(const std::string& unitId) {
    Load(Kind::Rewarded, unitId);
}

bool LocalMediationAds::IsInterstitialReady(const std::string& unitId) const {
    return _readyInterstitials.count(unitId) > 0;
}
bool LocalMediationAds::IsRewardedAdReady(const std::string& unitId) const {
    return _readyRewarded.count(unitId) > 0;
}

void LocalMediationAds::ShowInterstitial(const std::string& unitId, const std::string& placement) {
    ShowFullScreen(Kind::Interstitial, unitId, placement);
}
void LocalMediationAds::ShowRewardedAd(const std::string& unitId, const std::string& placement) {
    ShowFullScreen(Kind::Rewarded, unitId, placement);
}

// Shows a full-screen advert that a load made ready. The outcome is either DisplayFailed, or
// Displayed and RevenuePaid followed by the presenter's click and close events.
void LocalMediationAds::ShowFullScreen(Kind kind, const std::string& unitId, const std::string& placement) {
    auto& ready = kind == Kind::Interstitial ? _readyInterstitials : _readyRewarded;
    const AdInfo info = Info(kind, unitId, placement);
    // Erasing uses up the load, even if a planted fault then fails the show, so another show needs
    // another load.
    const bool wasReady = ready.erase(unitId) > 0;
    // A unit that was not ready short-circuits the test, so the planted show fault is left for a
    // show that could have worked.
    if (!wasReady || AdPresenter::TakeFault(FaultKey(static_cast<int>(kind)), AdFaultStage::Show)) {
        Later(0.0f, [kind, unitId, info, wasReady](LocalMediationAds& self) {
            self.Events(kind).DisplayFailed.Raise(
                unitId, wasReady ? AdError{-1, "Failed to display ad"} : AdError{kNotReady, "Ad not ready"},
                info);
        });
        return;
    }
    Later(0.0f, [kind, unitId, info](LocalMediationAds& self) {
        self.Events(kind).Displayed.Raise(unitId, info);
        self.Events(kind).RevenuePaid.Raise(unitId, info);
        // The presenter calls Close and Click after this delivery has ended, so they need a weak
        // reference of their own instead of self.
        std::weak_ptr<LocalMediationAds*> alive = self._alive;
        AdPresentation presentation;
        presentation.Format = info.AdFormat;
        presentation.Network = info.NetworkName;
        presentation.UnitId = unitId;
        presentation.Seconds = self.FormatSettings(kind).ShowSeconds;
        presentation.Rewarded = kind == Kind::Rewarded;
        // The close and the tap come from the presenter: hand them to the next frame like
        // any callback.
        presentation.Close = [alive, kind, unitId, info](bool watched) {
            Deliver(0.0f, [alive, kind, unitId, info, watched] {
                auto self = alive.lock();
                if (!self) return;
                // The reward is raised before Hidden, so a listener that settles things on Hidden
                // already knows of it. A rewarded advert closed early raises Hidden alone.
                if (kind == Kind::Rewarded && watched) (*self)->Rewarded.RewardReceived.Raise(unitId, info);
                (*self)->Events(kind).Hidden.Raise(unitId, info);
            });
        };
        presentation.Click = [alive, kind, unitId, info] {
            Deliver(0.0f, [alive, kind, unitId, info] {
                if (auto self = alive.lock()) (*self)->Events(kind).Clicked.Raise(unitId, info);
            });
        };
        AdPresenter::Present(std::move(presentation));
    });
}

// Returns a pointer into the stored map, or null for a unit that was not created. Kinds other than
// Banner are looked up among the MRecs.
LocalMediationAds::View* LocalMediationAds::FindView(Kind kind, const std::string& unitId) {
    auto& views = kind == Kind::Banner ? _banners : _mrecs;
    auto it = views.find(unitId);
    return it == views.end() ? nullptr : &it->second;
}

// Passes the view's screen state to AdPresenter under its key. A change to Screen has to be
// followed by this call, or the presenter is not told of it.
void LocalMediationAds::Publish(Kind kind, const std::string& unitId) {
    View* view = FindView(kind, unitId);
    if (!view) return;
    AdPresenter::PublishView(view->Key, view->Screen);
}

// Sets up the view, publishes it while still unloaded and starts its load. Before initialisation
// that load fails with kNotInitialized; creating the view again afterwards starts a new one, as
// Loaded is still false.
void LocalMediationAds::CreateView(Kind kind, const std::string& unitId, AdPosition position) {
    auto& views = kind == Kind::Banner ? _banners : _mrecs;
    // Creating a unit again reuses its entry: Loaded, Wanted, Showing and the extras survive,
    // while the position, size and click handler are set anew.
    View& view = views[unitId];
    view.Info = Info(kind, unitId, "");
    // Format and unit together make the key, so a banner and an MRec that share a unit id do not
    // overwrite each other at the presenter.
    view.Key = std::string("mediation:") + FormatName(static_cast<int>(kind)) + ":" + unitId;
    // A view is never erased, so its click may hold it; the service may be gone by then.
    std::weak_ptr<LocalMediationAds*> alive = _alive;
    const View* self = &view;
    view.Screen.Click = [alive, kind, self] {
        Deliver(0.0f, [alive, kind, self] {
            if (auto service = alive.lock())
                (*service)->Events(kind).Clicked.Raise(self->Info.AdUnitIdentifier, self->Info);
        });
    };
    view.Screen.Format = FormatName(static_cast<int>(kind));
    view.Screen.Network = FormatSettings(kind).Network;
    view.Screen.UnitId = unitId;
    view.Screen.Position = position;
    // A banner starts at 320 by 50 and an MRec at 300 by 250. Creating a banner again also undoes
    // a width set through SetBannerWidth.
    view.Screen.Width = kind == Kind::Banner ? 320.0f : 300.0f;
    view.Screen.Height = kind == Kind::Banner ? 50.0f : 250.0f;
    Publish(kind, unitId);
    if (!view.Screen.Loaded) Load(kind, unitId);
}

void LocalMediationAds::ShowView(Kind kind, const std::string& unitId) {
    View* view = FindView(kind, unitId);
    if (!view) {
        engine::Log::Warning("Mediation {} {} shown before it was created",
                             FormatName(static_cast<int>(kind)), unitId);
        return;
    }
    // Recorded before the loaded check, so a show that comes too early is remembered and carried
    // out when the load lands.
    view->Wanted = true;
    // A view already on screen stops here, so repeated shows do not raise Displayed and
    // RevenuePaid again; a hide followed by a show does.
    if (!view->Screen.Loaded || view->Screen.Showing) return;
    view->Screen.Showing = true;
    Publish(kind, unitId);
    Later(0.0f, [kind, view](LocalMediationAds& self) {
        self.Events(kind).Displayed.Raise(view->Info.AdUnitIdentifier, view->Info);
        self.Events(kind).RevenuePaid.Raise(view->Info.AdUnitIdentifier, view->Info);
    });
}

void LocalMediationAds::HideView(Kind kind, const std::string& unitId) {
    View* view = FindView(kind, unitId);
    if (!view) return;
    // Clearing Wanted as well keeps a load still under way from bringing the view up. Loaded stays
    // set, so the next show needs no new load.
    view->Wanted = view->Screen.Showing = false;
    Publish(kind, unitId);
}

void LocalMediationAds::CreateBanner(const std::string& unitId, AdPosition position) {
    CreateView(Kind::Banner, unitId, position);
}
void LocalMediationAds::ShowBanner(const std::string& unitId) {
    ShowView(Kind::Banner, unitId);
}
void LocalMediationAds::HideBanner(const std::string& unitId) {
    HideView(Kind::Banner, unitId);
}
// As with the other view setters, a unit that has not been created is ignored and nothing is
// remembered for it.
void LocalMediationAds::UpdateBannerPosition(const std::string& unitId, AdPosition position) {
    if (View* view = FindView(Kind::Banner, unitId)) {
        view->Screen.Position = position;
        Publish(Kind::Banner, unitId);
    }
}
// False while a requested banner is still loading, since Showing is set once the view is both
// wanted and loaded.
bool LocalMediationAds::IsBannerShowing(const std::string& unitId) const {
    auto it = _banners.find(unitId);
    return it != _banners.end() && it->second.Screen.Showing;
}
void LocalMediationAds::SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                                const std::string& value) {
    if (View* view = FindView(Kind::Banner, unitId)) {
        // Setting the same key again replaces its value; the extras last as long as the view.
        view->Screen.Extras[key] = value;
        Publish(Kind::Banner, unitId);
    }
}
void LocalMediationAds::SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b,
                                                 float a) {
    if (View* view = FindView(Kind::Banner, unitId)) {
        const float colour[4] = {r, g, b, a};
        std::copy(colour, colour + 4, view->Screen.Background);
        Publish(Kind::Banner, unitId);
    }
}
void LocalMediationAds::SetBannerWidth(const std::string& unitId, float width) {
    if (View* view = FindView(Kind::Banner, unitId)) {
        view->Screen.Width = width;
        Publish(Kind::Banner, unitId);
    }
}

void LocalMediationAds::CreateMRec(const std::string& unitId, AdPosition position) {
    CreateView(Kind::MRec, unitId, position);
}
void LocalMediationAds::ShowMRec(const std::string& unitId) {
    ShowView(Kind::MRec, unitId);
}
void LocalMediationAds::HideMRec(const std::string& unitId) {
    HideView(Kind::MRec, unitId);
}
void LocalMediationAds::UpdateMRecPosition(const std::string& unitId, AdPosition position) {
    if (View* view = FindView(Kind::MRec, unitId)) {
        view->Screen.Position = position;
        // Drops a point set through UpdateMRecPoint, so the view is published with the named
        // position alone.
        view->Screen.X.reset();
        view->Screen.Y.reset();
        Publish(Kind::MRec, unitId);
    }
}
// Leaves the named position as it was, so ViewPosition goes on returning that and not the point.
void LocalMediationAds::UpdateMRecPoint(const std::string& unitId, float x, float y) {
    if (View* view = FindView(Kind::MRec, unitId)) {
        view->Screen.X = x;
        view->Screen.Y = y;
        Publish(Kind::MRec, unitId);
    }
}
bool LocalMediationAds::IsMRecShowing(const std::string& unitId) const {
    auto it = _mrecs.find(unitId);
    return it != _mrecs.end() && it->second.Screen.Showing;
}

// Banners are searched first, so a unit id used for both formats gives the banner's position. An
// unknown unit gives BottomCenter, which a caller cannot tell from a view really placed there.
AdPosition LocalMediationAds::ViewPosition(const std::string& unitId) const {
    if (auto it = _banners.find(unitId); it != _banners.end()) return it->second.Screen.Position;
    if (auto it = _mrecs.find(unitId); it != _mrecs.end()) return it->second.Screen.Position;
    return AdPosition::BottomCenter;
}

float LocalMediationAds::ScreenDensity() const {
    return LocalScreenDensity();
}

}  // namespace platform
