/*
 * Plays the part of an ad network inside the process: settings decide fill, delay and revenue, and
 * AdPresenter stands for the screen. A load decides its outcome at the time of the call, then
 * hands the advert or error over through Deliver, which also carries the events that follow.
 * Deliveries hold weak pointers, so one whose advert has gone ends quietly. Full-screen and native
 * adverts are created per load, while banner views come from a pool and return to it when their
 * last handle goes. The shared initialized flag gates loads and also tells late deliveries whether
 * its owners still exist.
 */
#include "Platform/Ads/LocalBackfillAds.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Platform/Ads/AdPresenter.h"
#include "Platform/Ads/LocalMediationAds.h"
#include "Platform/Settings/Deliver.h"

namespace platform {
namespace {
// Codes for AdError: the first two go with failed loads, the third with a Show on an advert
// already shown or destroyed. A show failed by a tester's fault carries -1 instead.
constexpr int32_t kNoFill = 3;
constexpr int32_t kNotInitialized = 0;
constexpr int32_t kAlreadyShown = 1;

// Rounds rather than truncates, so a product that lands just below a whole number does not lose a
// micro-unit: 0.0125 dollars gives 12500.
int64_t Micros(double dollars) {
    return static_cast<int64_t>(std::llround(dollars * 1'000'000.0));
}

// The serial keeps ids apart within one service, as full-screen, banner and native adverts draw it
// from the same counter: serial 3 gives "local-response-3".
ResponseInfo Response(const std::string& network, int serial) {
    return ResponseInfo{"local-response-" + std::to_string(serial), "local-source-1", network};
}

// The name goes to the presenter and, after "backfill:", forms the key under which faults are
// armed, as in "backfill:INTER". Changing a name here means changing it wherever a tester arms
// that fault.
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

// A one-shot advert that must be owned by a shared_ptr, because Show relies on weak_from_this.
// Until it is presented its deliveries do not keep it alive; once presented, the Close callback
// does.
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
        // Set before the fault check, so a show that fails by request still uses the advert up and
        // CanShowAd stays false from here on.
        _shown = true;
        if (AdPresenter::TakeFault(std::string("backfill:") + FormatName(_kind), AdFaultStage::Show)) {
            Deliver(0.0f, [weak] {
                if (auto ad = weak.lock())
                    ad->OnAdFullScreenContentFailed.Raise(AdError{-1, "Failed to show the ad"});
            });
            return;
        }
        // Presentation starts in this delivery, after Show has returned. If the last handle was
        // dropped in between, lock fails and the advert neither opens nor reports revenue.
        Deliver(0.0f, [weak] {
            auto ad = weak.lock();
            if (!ad) return;
            // Opened, impression and paid are raised in this order before Present, which may pause
            // the application as the advert takes the screen.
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
                // A second delivery keeps listeners from running inside the presenter's own close
                // call. The reward comes before the closed event, so a listener that settles the
                // result on closing already knows about it. Present lets just the first Close
                // through, so neither event repeats.
                Deliver(0.0f, [ad, watched] {
                    if (ad->_kind == FullScreenKind::Rewarded && watched) ad->OnUserEarnedReward.Raise();
                    ad->OnAdFullScreenContentClosed.Raise();
                });
            };
            // Holds the advert weakly, unlike Close: a click callback kept by the drawing side
            // does not prolong the advert's life.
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

// A reusable banner whose life runs Reset, then loads and shows, then Retire, then Reset for the
// next owner. Each handout gets a new shared_ptr control block, so weak pointers queued for an
// earlier owner stay expired even though the object lives at the same address. That is why late
// deliveries cannot reach the next owner's listeners.
class LocalBannerView : public IBannerView, public std::enable_shared_from_this<LocalBannerView> {
public:
    LocalBannerView() {
        // Both prefixes, of 16 and 15 characters, leave room within 32 for any int serial, so
        // Reset formats into these strings without allocating.
        _key.reserve(32);
        _response.ResponseId.reserve(32);
    }
    // Retire has already removed the key of a pooled view; just a view destroyed without it still
    // has to leave the screen's table.
    ~LocalBannerView() override {
        if (!_retired) AdPresenter::RemoveView(_key);
    }

    /// Makes this a new view: a fresh one, or a recycled one whose last owner let it go.
    void Reset(const AdFormatSettings& format, const std::shared_ptr<bool>& initialized, int serial,
               const std::string& unitId, AdPosition position) {
        // Assigning member by member lets the strings reuse the capacity of their last use.
        // Listeners are not touched here: Reset counts on Retire having dropped them.
        _format = format;
        _initialized = initialized;
        _serial = serial;
        _unitId = unitId;
        _position = position;
        // The new serial gives each use its own key, so an outgoing banner and its replacement can
        // both stand in the presenter's table instead of overwriting each other.
        _key.clear();
        fmt::format_to(std::back_inserter(_key), "backfill:BANNER:{}", serial);
        _response.ResponseId.clear();
        fmt::format_to(std::back_inserter(_response.ResponseId), "local-response-{}", serial);
        _response.AdSourceId = "local-source-1";
        _response.AdSourceName = _format.Network;
        _requested = _collapsible = _expanded = _loaded = _showing = _destroyed = _impressionDone = false;
        _retired = false;
    }

    /// What destruction did before views were recycled: off the screen, every listener let go.
    void Retire() {
        // Must run while _key still names this use, since the next Reset rewrites it.
        AdPresenter::RemoveView(_key);
        _destroyed = true;
        _retired = true;
        // These are the seven events of IBannerView. An event added there needs a line here too,
        // or its listeners would carry over to the next owner and whatever they capture would stay
        // alive in the pool.
        OnBannerAdLoaded.UnsubscribeAll();
        OnBannerAdLoadFailed.UnsubscribeAll();
        OnAdPaid.UnsubscribeAll();
        OnAdImpressionRecorded.UnsubscribeAll();
        OnAdClicked.UnsubscribeAll();
        OnAdFullScreenContentOpened.UnsubscribeAll();
        OnAdFullScreenContentClosed.UnsubscribeAll();
    }

    const ResponseInfo& GetResponseInfo() const override { return _response; }
    bool IsShowing() const override { return _showing; }
    // Leaves the loaded advert and its impression mark alone, so a later Show brings the same
    // advert back without counting it again.
    void Hide() override {
        _showing = false;
        Publish();
    }
    // Marks the view first, so that Show, Hide or a queued load cannot publish it again. The
    // object returns to the pool later, when its last handle is released.
    void Destroy() override {
        _destroyed = true;
        _showing = false;
        AdPresenter::RemoveView(_key);
    }

    void LoadAd(const std::map<std::string, std::string>& extras) override {
        _extras = extras;
        _requested = true;
        // As on the phone, the request's extra (not the view) makes a banner collapsible.
        _collapsible = extras.count("collapsible") > 0;
        std::weak_ptr<LocalBannerView> weak = weak_from_this();
        const bool initialized = *_initialized;
        // Decided now rather than on delivery. Without initialisation the roll is skipped, and the
        // error then comes with no load delay.
        const bool filled = initialized && RollFill(_format.FillRate);
        Deliver(initialized ? _format.LoadDelaySeconds : 0.0f, [weak, filled, initialized] {
            auto view = weak.lock();
            if (!view || view->_destroyed) return;
            // A failed refresh leaves _loaded and the published view as they were, so an advert
            // loaded earlier stays up.
            if (!filled) {
                view->OnBannerAdLoadFailed.Raise(initialized
                                                     ? AdError{kNoFill, "No fill"}
                                                     : AdError{kNotInitialized, "Network not initialized"});
                return;
            }
            view->_loaded = true;
            // Every filled load counts as a new advert: a collapsible one opens expanded again,
            // and the impression mark is cleared so that it earns its own.
            view->_expanded = view->_collapsible;
            view->_impressionDone = false;
            // Published before the event, so a listener that looks at the presenter's table
            // already finds the view loaded.
            view->Publish();
            view->OnBannerAdLoaded.Raise();
            // Covers a view shown before its advert arrived. If a Loaded listener has just called
            // Show, that call has counted the impression and this one returns early.
            if (view->_showing) view->Impression();
        });
    }

    void Show() override {
        if (_destroyed) return;
        _showing = true;
        // Before the first load this publishes a view with Showing true and Loaded false; the
        // impression then waits for the load's delivery.
        Publish();
        if (_loaded) Impression();
    }

private:
    // What the screen's advert layer draws: a standard 320 x 50 banner at its position. The
    // view keeps what it publishes, so that publishing again reuses its strings and callbacks.
    void Publish() {
        // Without this check, Hide on a destroyed view would put its key back into the table.
        if (_destroyed) return;
        AdView& view = _screen;
        view.Format = "BANNER";
        view.Network = _format.Network;
        view.UnitId = _unitId;
        view.Position = _position;
        view.Width = 320.0f;
        view.Height = 50.0f;
        view.Loaded = _loaded;
        view.Showing = _showing;
        if (_requested) {
            view.Extras = _extras;
        } else {
            view.Extras.clear();  // a recycled view shows nothing of its last request
        }
        view.Collapsible = _collapsible;
        view.Expanded = _expanded;
        // The view stores these callbacks in _screen and the presenter's table holds a copy. A
        // shared pointer in them would make the view own itself, and it would never return to the
        // pool.
        std::weak_ptr<LocalBannerView> weak = weak_from_this();
        view.Click = [weak] {
            Deliver(0.0f, [weak] {
                if (auto v = weak.lock()) v->OnAdClicked.Raise();
            });
        };
        // Acts at once instead of through Deliver, and publishes so that the screen sees the
        // folded state. A repeated tap finds _expanded false and changes nothing.
        view.Collapse = [weak] {
            auto v = weak.lock();
            if (!v || !v->_expanded) return;
            v->_expanded = false;
            v->Publish();
        };
        AdPresenter::PublishView(_key, view);
    }

    // One impression (and one paid event) per loaded advert, when it is first on screen.
    void Impression() {
        if (_impressionDone) return;
        // Marked before the delivery is queued, so Show, Hide, Show on one loaded advert still
        // queues one impression; the next filled load allows another.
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
    // Shared with the network object rather than copied as a value, so a view created before
    // initialisation finishes sees the change at its next LoadAd.
    std::shared_ptr<bool> _initialized;
    int _serial = 0;
    std::string _unitId;
    AdPosition _position = AdPosition::BottomCenter;
    std::string _key;  // "backfill:BANNER:serial", its name on the screen
    ResponseInfo _response;
    AdView _screen;
    std::map<std::string, std::string> _extras;
    bool _requested = false;  // LoadAd ran since the view was made
    bool _collapsible = false;
    bool _expanded = false;
    bool _loaded = false;
    // What the owner asked for, not what is visible: it can be true before any advert has loaded.
    bool _showing = false;
    // Blocks Show and Publish and stops queued load and impression deliveries; Reset clears it for
    // the next owner.
    bool _destroyed = false;
    bool _impressionDone = false;
    bool _retired = false;
};

// ---- Recycled banner views ----
// The screen's banner cycle makes a view every refresh and lets it go 6 s later. Views and
// the shared pointers' bookkeeping are kept and handed out again, so the cycle allocates
// nothing once it has run; a handle let go of retires its view as destruction did.

/// Blocks of one size, kept on a free list instead of going back to the heap.
template <typename T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    // shared_ptr rebinds the allocator it is given, here one for char, to its own control block
    // type, and needs this conversion to do so.
    template <typename U>
    RecycledAllocator(const RecycledAllocator<U>&) {}
    static constexpr size_t kKept = 16;
    // One list per T, so every block in it has the size of a single T and can serve any later
    // request for one.
    static std::vector<void*>& Free() {
        // Never destroyed: a delivery still queued at exit lets go of its block after statics go.
        static std::vector<void*>* blocks = [] {
            auto* list = new std::vector<void*>();
            list->reserve(kKept);
            return list;
        }();
        return *blocks;
    }
    T* allocate(size_t n) {
        // Only single objects are recycled; an array request has another size and goes straight to
        // the heap.
        if (n == 1 && !Free().empty()) {
            void* block = Free().back();
            Free().pop_back();
            return static_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        // The list has room reserved for kKept entries, so this push does not allocate while a
        // shared_ptr is being torn down. Blocks beyond that number go back to the heap.
        if (n == 1 && Free().size() < kKept) {
            Free().push_back(p);
            return;
        }
        ::operator delete(p);
    }
    template <typename U>
    bool operator==(const RecycledAllocator<U>&) const {
        // All state is static, so any instance may free what another of the same type allocated.
        return true;
    }
};

}  // namespace

// All owns every view for as long as the pool lives; Free points at the idle ones among them.
// Holding views through unique_ptr keeps their addresses fixed when All grows, which the raw
// pointers in Free and in the handles depend on.
struct LocalBackfillAds::BannerViewPool {
    std::vector<std::unique_ptr<LocalBannerView>> All;
    std::vector<LocalBannerView*> Free;
};

namespace {

// The deleter of banner handles: it returns the view to the pool instead of deleting it. Its own
// share of the pool keeps the views' storage alive while a handle outlives the network object.
struct RetireBannerView {
    std::shared_ptr<LocalBackfillAds::BannerViewPool> Pool;
    void operator()(LocalBannerView* view) const {
        if (!view) return;  // the blocks made ahead at start-up
        // Retiring comes first, so a view listed as free is already off the screen and has no
        // listeners.
        view->Retire();
        Pool->Free.push_back(view);
    }
};

// Widgets are known by address alone and never dereferenced. Like the full-screen advert, it must
// be owned by a shared_ptr for its deliveries to work.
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
        // The insert stands last, so a null widget or a destroyed advert leaves the set unchanged.
        // The part is not looked at: a widget registered as the icon is refused when offered again
        // as the headline.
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
        // A tap on a widget that was not registered with this advert raises nothing.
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

LocalBackfillAds::LocalBackfillAds(const BackfillSettings& settings)
    : _settings(settings), _bannerViews(std::make_shared<BannerViewPool>()) {
    // A retired view's bookkeeping is free again only once the view is handed out anew, so the
    // cycle turns over two blocks: both are made now.
    std::shared_ptr<LocalBannerView> first(static_cast<LocalBannerView*>(nullptr),
                                           RetireBannerView{_bannerViews}, RecycledAllocator<char>{});
    // A shared_ptr with a deleter allocates its control block even for a null pointer. This one is
    // made while the first is still alive, because otherwise it would pick up the first one's
    // returned block and only one would exist. Both go to the free list when the constructor ends.
    std::shared_ptr<LocalBannerView> second(static_cast<LocalBannerView*>(nullptr),
                                            RetireBannerView{_bannerViews}, RecycledAllocator<char>{});
}

LocalBackfillAds::~LocalBackfillAds() {
    // Adverts can outlive this object through a caller's handle or an open presentation. Dropping
    // their listeners here means that a later close or click reaches no one.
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

// Returns a reference into _settings, so a delivery that runs later must copy what it needs.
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
    // Held weakly so that a pending start does not keep the flag alive. If no owner of the flag is
    // left after the delay, onComplete is not called.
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
    // Returns before the fault check, so a load made too early does not spend a fault armed for
    // this format.
    if (!*_initialized) {
        Deliver(0.0f, [alive, onLoaded = std::move(onLoaded)] {
            if (alive.lock() && onLoaded)
                onLoaded(nullptr, AdError{kNotInitialized, "Network not initialized"});
        });
        return;
    }
    // The fault is tested first: when one is taken, the load fails without rolling for fill. Both
    // happen now, so a fault armed during the load delay waits for the next call.
    const bool filled =
        !AdPresenter::TakeFault(std::string("backfill:") + FormatName(kind), AdFaultStage::Load) &&
        RollFill(format.FillRate);
    // The serial advances for filled loads alone, so failures leave no gaps in the response ids.
    auto ad = filled ? std::make_shared<LocalFullScreenAd>(kind, format, Response(format.Network, ++_served),
                                                           unitId)
                     : nullptr;
    if (ad) {
        // Expired entries are dropped whenever one is added, so the list does not grow with every
        // advert ever served.
        std::erase_if(_issued, [](const std::weak_ptr<IFullScreenAd>& issued) { return issued.expired(); });
        _issued.push_back(ad);
    }
    engine::Log::Info("Backfill {} load for {}", ToString(kind), unitId);
    // The delivery owns the advert until the callback takes it. If the callback keeps no copy, the
    // advert goes away with the delivery.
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
    // The collapsible argument reaches only this log line.
    engine::Log::Info("Backfill banner {} at {}{}", unitId, ToString(position),
                      collapsible ? " (collapsible)" : "");
    BannerViewPool& pool = *_bannerViews;
    LocalBannerView* view = nullptr;
    // Prefers the view returned last and makes a new one only when all are in use, so the pool
    // grows to the largest number of handles held at once.
    if (!pool.Free.empty()) {
        view = pool.Free.back();
        pool.Free.pop_back();
    } else {
        pool.All.push_back(std::make_unique<LocalBannerView>());
        view = pool.All.back().get();
        // Room for every view to come back, so that letting one go never allocates.
        if (pool.Free.capacity() < pool.All.capacity()) pool.Free.reserve(pool.All.capacity());
    }
    // Resets before the handle exists, so the caller receives a view with fresh state and a key of
    // its own.
    view->Reset(_settings.Banner, _initialized, ++_served, unitId, position);
    // Building the handle also points the view's internal weak pointer at the new control block,
    // which lets go of the block from its previous use.
    return std::shared_ptr<LocalBannerView>(view, RetireBannerView{_bannerViews}, RecycledAllocator<char>{});
}

void LocalBackfillAds::LoadNative(const std::string& unitId, NativeLoadCallback onLoaded) {
    std::weak_ptr<bool> alive = _initialized;
    const bool initialized = *_initialized;
    // An uninitialized network leaves an armed native fault unspent.
    bool filled = initialized && !AdPresenter::TakeFault("backfill:NATIVE", AdFaultStage::Load);
    // Native batches load in the background every few minutes, whatever the player does: their
    // fill comes from a stream of their own, so a refresh never moves the game's random numbers.
    filled = filled && RollFill(_settings.Native.FillRate, kNativeFillStream);
    auto ad = filled ? std::make_shared<LocalNativeAd>(_settings.Native, ++_served) : nullptr;
    engine::Log::Info("Backfill native load for {}", unitId);
    // A load made before initialisation reports its error without the load delay.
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

// Shows no inspector: it logs the device count and later reports a close without error, so callers
// waiting for onClosed can go on.
void LocalBackfillAds::OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) {
    engine::Log::Info("Ad inspector: {} test device(s)", _testDeviceIds.size());
    Deliver(0.0f, [onClosed = std::move(onClosed)] {
        if (onClosed) onClosed(std::nullopt);
    });
}

}  // namespace platform
