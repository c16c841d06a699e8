/*
 * Plays an ad network from scripted queues: a load takes an outcome, builds an ad or an error, and
 * reports it through Deliver after CallbackDelay. Full-screen ads also take a show outcome when
 * they load, which Show later turns into a sequence of events. Banner views write into records
 * that the service keeps, and ask it for an outcome on each LoadAd. The _alive pointer guards the
 * service's own delayed answers, so those still pending when it is destroyed are dropped.
 */
#include "Platform/Doubles/ScriptedBackfillAds.h"

#include <set>

#include "Platform/Settings/Deliver.h"

namespace platform::doubles {
namespace {

// Meant for outcomes that fail: anything other than NoFill, even Ready, gives the scripted error,
// so callers sort out Ready and NeverAnswers first.
AdError ErrorFor(LoadOutcome outcome) {
    return outcome == LoadOutcome::NoFill ? AdError{3, "No fill"} : AdError{0, "Scripted error"};
}

class ScriptedFullScreenAd : public IFullScreenAd, public std::enable_shared_from_this<ScriptedFullScreenAd> {
public:
    ScriptedFullScreenAd(FullScreenKind kind, ShowOutcome outcome, float delay)
        : _kind(kind), _outcome(outcome), _delay(delay) {}
    FullScreenKind Kind() const override { return _kind; }
    bool CanShowAd() const override { return !_shown && !_destroyed; }
    void Destroy() override { _destroyed = true; }
    ResponseInfo GetResponseInfo() const override {
        return {"scripted-response", "scripted-source", "Scripted"};
    }
    void Show() override {
        // CanShowAd is read before _shown is set, so the first Show plays the scripted outcome,
        // while a second one, or one after Destroy, reports a failed show.
        const ShowOutcome outcome = CanShowAd() ? _outcome : ShowOutcome::FailedToShow;
        _shown = true;
        // The callback owns the ad, so its events are raised even if the caller drops its last
        // pointer meanwhile. This needs the ad to be held by a shared_ptr.
        auto self = shared_from_this();
        Deliver(_delay, [self, outcome] {
            if (outcome == ShowOutcome::FailedToShow) {
                self->OnAdFullScreenContentFailed.Raise(AdError{1, "Scripted show failure"});
                return;
            }
            self->OnAdFullScreenContentOpened.Raise();
            self->OnAdImpressionRecorded.Raise();
            self->OnAdPaid.Raise(AdValue{10000, "USD", AdValuePrecision::Precise});
            // The impression and the payment have been reported by now; the close is withheld.
            // Otherwise a click or a reward comes before the close.
            if (outcome == ShowOutcome::NeverCloses) return;
            if (outcome == ShowOutcome::Clicked) self->OnAdClicked.Raise();
            if (outcome == ShowOutcome::Rewarded) self->OnUserEarnedReward.Raise();
            self->OnAdFullScreenContentClosed.Raise();
        });
    }

private:
    FullScreenKind _kind;
    ShowOutcome _outcome;
    float _delay;
    bool _shown = false;
    bool _destroyed = false;
};

class ScriptedBannerView : public IBannerView, public std::enable_shared_from_this<ScriptedBannerView> {
public:
    using Record = ScriptedBackfillAds::BannerRecord;
    ScriptedBannerView(std::function<LoadOutcome()> next, std::shared_ptr<Record> record, float delay)
        : _next(std::move(next)), _record(std::move(record)), _delay(delay) {}
    void LoadAd(const std::map<std::string, std::string>& extras) override {
        _record->Extras = extras;
        ++_record->Loads;
        // The outcome is taken at the call, not at the answer, so several loads use up the queue
        // in call order. A load that never answers is still counted in the record.
        const LoadOutcome outcome = _next();
        if (outcome == LoadOutcome::NeverAnswers) return;
        // Held weakly, unlike a full-screen show: a banner released or destroyed during the delay
        // raises nothing.
        std::weak_ptr<ScriptedBannerView> weak = weak_from_this();
        Deliver(_delay, [weak, outcome] {
            auto view = weak.lock();
            if (!view || view->_record->Destroyed) return;
            if (outcome == LoadOutcome::Ready)
                view->OnBannerAdLoaded.Raise();
            else
                view->OnBannerAdLoadFailed.Raise(ErrorFor(outcome));
        });
    }
    // A destroyed banner stays hidden, even when Show is called again.
    void Show() override { _record->Showing = !_record->Destroyed; }
    void Hide() override { _record->Showing = false; }
    void Destroy() override {
        _record->Destroyed = true;
        _record->Showing = false;
    }
    bool IsShowing() const override { return _record->Showing; }
    const ResponseInfo& GetResponseInfo() const override { return _response; }

private:
    ResponseInfo _response{"scripted-banner", "scripted-source", "Scripted"};
    std::function<LoadOutcome()> _next;
    std::shared_ptr<Record> _record;
    float _delay;
};

class ScriptedNativeAd : public INativeAd {
public:
    std::string GetIconTexture() const override { return "icon.png"; }
    std::string GetAdChoicesLogoTexture() const override { return "adchoices.png"; }
    std::string GetHeadlineText() const override { return "Scripted headline"; }
    std::string GetCallToActionText() const override { return "Open"; }
    std::string GetAdvertiserText() const override { return "Scripted advertiser"; }
    ResponseInfo GetResponseInfo() const override {
        return {"scripted-native", "scripted-source", "Scripted"};
    }
    bool RegisterView(NativePart, const void* widget) override {
        // True only for a non-null widget seen for the first time; PerformClick ignores widgets
        // that were not accepted here.
        return widget && _views.insert(widget).second;
    }
    void PerformClick(const void* widget) override {
        if (_views.count(widget)) OnAdClicked.Raise();
    }
    void Destroy() override {}

private:
    std::set<const void*> _views;
};

}  // namespace

// The service is the one lasting owner of this pointer, so weak copies expire when it is
// destroyed.
ScriptedBackfillAds::ScriptedBackfillAds() : _alive(std::make_shared<ScriptedBackfillAds*>(this)) {}

LoadOutcome ScriptedBackfillAds::Take(std::deque<LoadOutcome>& queue) {
    // A load with no scripted outcome stays silent instead of failing.
    if (queue.empty()) return LoadOutcome::NeverAnswers;
    const LoadOutcome outcome = queue.front();
    queue.pop_front();
    return outcome;
}

int ScriptedBackfillAds::LoadCalls(FullScreenKind kind) const {
    auto it = _loadCalls.find(kind);
    return it == _loadCalls.end() ? 0 : it->second;
}

void ScriptedBackfillAds::Later(std::function<void()> fn) {
    std::weak_ptr<ScriptedBackfillAds*> alive = _alive;
    Deliver(CallbackDelay, [alive, fn = std::move(fn)] {
        if (alive.lock()) fn();
    });
}

void ScriptedBackfillAds::Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) {
    ++_initializeCalls;
    // With no answer scripted, the call is counted but onComplete does not run.
    if (!InitializeAnswer) return;
    const bool ok = *InitializeAnswer;
    std::weak_ptr<ScriptedBackfillAds*> alive = _alive;
    Later([alive, ok, onComplete = std::move(onComplete)] {
        // Later has just checked that the service exists, so the lock succeeds here. _initialized
        // is set before onComplete, which can therefore already see the service as initialized.
        auto self = alive.lock();
        if (ok) (*self)->_initialized = true;
        if (!onComplete) return;
        if (ok)
            onComplete(InitializationStatus{{{"ScriptedAdapter", "Ready"}}});
        else
            onComplete(std::nullopt);
    });
}

std::string ScriptedBackfillAds::LastUnitId(FullScreenKind kind) const {
    auto it = _lastUnitIds.find(kind);
    return it == _lastUnitIds.end() ? std::string() : it->second;
}

void ScriptedBackfillAds::Load(FullScreenKind kind, const std::string& unitId,
                               FullScreenLoadCallback onLoaded) {
    ++_loadCalls[kind];
    _lastUnitIds[kind] = unitId;
    const LoadOutcome outcome = Take(_loads[kind]);
    if (outcome == LoadOutcome::NeverAnswers) return;
    std::shared_ptr<IFullScreenAd> ad;
    if (outcome == LoadOutcome::Ready) {
        // A show outcome is used up only by a load that fills: with loads NoFill, Ready and one
        // show Clicked, the second load's ad gets Clicked. An empty queue means a plain close.
        auto& shows = _shows[kind];
        const ShowOutcome show = shows.empty() ? ShowOutcome::Closed : shows.front();
        if (!shows.empty()) shows.pop_front();
        ad = std::make_shared<ScriptedFullScreenAd>(kind, show, CallbackDelay);
    }
    Later([ad, outcome, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (ad)
            onLoaded(ad, std::nullopt);
        else
            onLoaded(nullptr, ErrorFor(outcome));
    });
}

std::shared_ptr<IBannerView> ScriptedBackfillAds::CreateBannerView(const std::string& unitId, AdPosition,
                                                                   bool collapsible) {
    auto record = std::make_shared<BannerRecord>();
    record->UnitId = unitId;
    record->CollapsibleView = collapsible;
    _banners.push_back(record);
    std::weak_ptr<ScriptedBackfillAds*> alive = _alive;
    // Looked up at each load, so outcomes queued after the banner was created still count. Once
    // the queue is empty, BannerLoadsAfterQueue answers instead of the silence Take would give.
    auto next = [alive] {
        auto self = alive.lock();
        if (!self) return LoadOutcome::NeverAnswers;
        ScriptedBackfillAds& network = **self;
        if (network._bannerLoads.empty()) return network.BannerLoadsAfterQueue;
        return Take(network._bannerLoads);
    };
    return std::make_shared<ScriptedBannerView>(next, record, CallbackDelay);
}

int ScriptedBackfillAds::BannersShowing() const {
    int showing = 0;
    for (const auto& banner : _banners) showing += banner->Showing && !banner->Destroyed;
    return showing;
}

void ScriptedBackfillAds::LoadNative(const std::string&, NativeLoadCallback onLoaded) {
    ++_nativeLoadCalls;
    const LoadOutcome outcome = Take(_nativeLoads);
    if (outcome == LoadOutcome::NeverAnswers) return;
    std::shared_ptr<INativeAd> ad;
    // The service keeps a pointer to the same ad it hands out, so the ad can outlive the caller's
    // copy.
    if (outcome == LoadOutcome::Ready) _nativeAds.push_back(ad = std::make_shared<ScriptedNativeAd>());
    Later([ad, outcome, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (ad)
            onLoaded(ad, std::nullopt);
        else
            onLoaded(nullptr, ErrorFor(outcome));
    });
}

void ScriptedBackfillAds::OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) {
    Later([onClosed = std::move(onClosed)] {
        if (onClosed) onClosed(std::nullopt);
    });
}

}  // namespace platform::doubles
