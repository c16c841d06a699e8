/*
 * Keeps one slot per kind of backfill full-screen advert and runs the screen's collapsible banner.
 * Init raises the flag that the load methods and the refresh loop wait for, puts the load
 * callbacks on the banner loader and asks for the first adverts. A load fills its slot; a show
 * moves the advert out of the slot into its own event handlers, which let go of it once it closes
 * or fails to open. For the banner, ShowBanner starts the loading, the loader's callbacks choose
 * between the collapsible banner and the mediation one in AdsManager, and a timed coroutine hands
 * over from the first to the second.
 */
#include "Korvo3rd/Ads/AdmobManager.h"

#include "Engine/Core/Log.h"
#include "Korvo3rd/Ads/AdmobAOAManager.h"
#include "Korvo3rd/Ads/AdmobBannerLoader.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsManager.h"
#include "Korvo3rd/Ads/OnceAction.h"
#include "Korvo3rd/Ads/TimeScaleHold.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Platform/Settings/ServiceHub.h"

namespace {

/// How one kind of full-screen advert names itself in the log.
struct FullScreenNames {
    // Only the kind decides what the network is asked for; the strings reach nothing but the log
    // and analytics.
    platform::FullScreenKind Kind;
    const char* What;    // "interstitial ad": Destroying / Loading ...
    const char* Prefix;  // "Interstitial ad": the event lines
    const char* Short;   // "Interstitial": the unexpected-answer line
    const char* Format;  // the impression's format for analytics
};

// These constants live as long as the program, which lets the load callback in LoadInto keep a
// reference to one while the network works.
constexpr FullScreenNames kInterstitial{platform::FullScreenKind::Interstitial, "interstitial ad",
                                        "Interstitial ad", "Interstitial", "INTERS"};
// The image interstitial shares the interstitial's handlers and their lines.
constexpr FullScreenNames kInterstitialImage{platform::FullScreenKind::InterstitialImage,
                                             "interstitial image ad", "Interstitial ad", "Interstitial",
                                             "INTERS"};
constexpr FullScreenNames kRewarded{platform::FullScreenKind::Rewarded, "rewarded ad", "Rewarded ad",
                                    "Rewarded", "REWARDED"};

/// The logging handlers every backfill full-screen advert carries; the continuation of a
/// request is subscribed by the request itself.
void RegisterEvents(const std::shared_ptr<platform::IFullScreenAd>& ad, const FullScreenNames& names) {
    // The handlers below are stored inside the advert, so a shared pointer captured here would
    // make the advert own itself and never be freed.
    std::weak_ptr<platform::IFullScreenAd> weak = ad;
    const std::string prefix = names.Prefix;
    const std::string format = names.Format;
    // The advert's own address names these handlers. Each show request uses a different address,
    // so Release takes off the request's handlers and leaves these in place.
    const void* owner = ad.get();
    ad->OnAdPaid.Subscribe(owner, [weak, prefix, format](platform::AdValue value) {
        auto a = weak.lock();
        if (!a) return;
        AnalyticsManager::LogAdImpressionAdmob(format, value, a->GetResponseInfo());
        engine::Log::Info("{} paid {} {}.", prefix, value.ValueMicros, value.CurrencyCode);
    });
    ad->OnAdImpressionRecorded.Subscribe(
        owner, [prefix] { engine::Log::Info("{} recorded an impression.", prefix); });
    ad->OnAdClicked.Subscribe(owner, [prefix] { engine::Log::Info("{} was clicked.", prefix); });
    ad->OnAdFullScreenContentOpened.Subscribe(
        owner, [prefix] { engine::Log::Info("{} full screen content opened.", prefix); });
    ad->OnAdFullScreenContentClosed.Subscribe(
        owner, [prefix] { engine::Log::Info("{} full screen content closed.", prefix); });
    ad->OnAdFullScreenContentFailed.Subscribe(owner, [prefix](platform::AdError error) {
        engine::Log::Error("{} failed to open full screen content with error : {}", prefix, error.Message);
    });
}

/// Loads one advert of a kind into `slot`, replacing (and destroying) the one held.
void LoadInto(engine::Ref<AdmobManager> self, std::shared_ptr<platform::IFullScreenAd> AdmobManager::*slot,
              const FullScreenNames& names, const std::string& unitId) {
    // The slot arrives as a pointer to member, not as an address: the answer may come after the
    // manager is gone, and the slot is then reached only through the checked `self`.
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    AdmobManager* manager = self.Get();
    if (!network || !manager) return;
    // The held advert goes before the new one is asked for, so the slot is empty during the load
    // and stays empty if the load fails.
    if (auto& held = manager->*slot) {
        engine::Log::Info("Destroying {}.", names.What);
        held->Destroy();
        held.reset();
    }
    engine::Log::Info("Loading {}.", names.What);
    network->Load(
        names.Kind, unitId,
        [self, slot, &names](std::shared_ptr<platform::IFullScreenAd> ad,
                             std::optional<platform::AdError> error) {
            // With the manager gone there is no slot to fill, and the callback drops its hold on
            // the advert.
            if (!self) return;
            if (error) {
                engine::Log::Error("{} failed to load an ad with error : {}", names.Prefix, error->Message);
                return;
            }
            if (!ad) {
                engine::Log::Error("Unexpected error: {} load event fired with null ad and null error.",
                                   names.Short);
                return;
            }
            engine::Log::Info("{} loaded with response : {}", names.Prefix,
                              platform::ToString(ad->GetResponseInfo()));
            // Handlers go on before the move, because `ad` is empty afterwards; an advert found in
            // a slot therefore already reports its events.
            RegisterEvents(ad, names);
            self.Get()->*slot = std::move(ad);
        });
}

/// Lets go of the handlers a request put on its advert, so the advert can be freed.
void Release(const std::shared_ptr<platform::IFullScreenAd>& ad, const void* owner) {
    // A request's handlers hold the advert that stores them, a cycle that only unsubscribing
    // breaks. The reward event is included because ShowRewarded shares this helper with the
    // interstitials.
    ad->OnAdFullScreenContentClosed.Unsubscribe(owner);
    ad->OnAdFullScreenContentFailed.Unsubscribe(owner);
    ad->OnUserEarnedReward.Unsubscribe(owner);
}

// AdsManager::OnApplicationPause reads this flag when the app comes back, skips the resume screen
// for an advert's pause and lowers it again.
void MarkPauseFromAds() {
    if (AdsManager* ads = AdsManager::Instance()) ads->PauseFromAds = true;
}

}  // namespace

// To be set before Init, which puts its load callbacks on the loader it finds at that moment.
void AdmobManager::SetBannerCollapsible(AdmobBannerLoader* loader) {
    _bannerCollapsible = engine::Ref<AdmobBannerLoader>(loader);
}

// A loader set in the editor wins; otherwise one on the same game object is used. Finding neither
// is allowed, as each banner method checks for null.
void AdmobManager::OnAwake() {
    if (!_bannerCollapsible.Get()) SetBannerCollapsible(GetGameObject()->GetComponent<AdmobBannerLoader>());
}

// ---- Start ----

void AdmobManager::Init() {
    if (_isInitialized) return;
    // The consent wait is over once the network is up; a pause someone else holds stays.
    TimeScaleHold::ResumeIfFree();
    // Raised ahead of the loads below, which return at once while it is false. It also lets a
    // refresh loop that is already waiting go on.
    _isInitialized = true;
    engine::Ref<AdmobManager> self(this);
    if (AdmobBannerLoader* loader = _bannerCollapsible.Get()) {
        // The loader may outlive this manager, so its callbacks check the reference before they
        // call in.
        loader->OnLoadSuccess = [self] {
            if (self) self->OnCollapsibleLoaded();
        };
        loader->OnLoadFail = [self] {
            if (self) self->OnCollapsibleFailed();
        };
    }
    engine::Log::Info("REQUEST ADS");
    LoadInterstitial();
    // This is the image interstitial's one load; ShowInterstitialImage does not ask for another.
    LoadInterstitialImage();
    // An app-open advert that may never be shown (switched off, adverts removed) is not asked for.
    if (AdmobAOAManager* aoa = AdmobAOAManager::I();
        aoa && RemoteConfigControl::GetBool(EnumRemoteVarible::open_ad_on_off, false) &&
        !AdsManager::IsRemoveAds()) {
        aoa->LoadAd();
    }
    // The native advert cache starts with the network.
    if (NativeAdsManager* native = NativeAdsManager::Instance()) native->Init();
}

// ---- Interstitials ----

void AdmobManager::LoadInterstitial() {
    if (!_isInitialized) return;
    // The unit id is read from the remote values at each load, so a changed value applies from the
    // next request.
    LoadInto(engine::Ref<AdmobManager>(this), &AdmobManager::_interstitialAd, kInterstitial,
             RemoteConfigControl::GetString(EnumRemoteVarible::INTER_BACKFILL_AD_UNIT_ID));
}

void AdmobManager::LoadInterstitialImage() {
    if (!_isInitialized) return;
    LoadInto(engine::Ref<AdmobManager>(this), &AdmobManager::_interstitialImageAd, kInterstitialImage,
             RemoteConfigControl::GetString(EnumRemoteVarible::INTER_IMAGE_AD_UNIT_ID));
}

// Holding an advert is not enough: the advert itself must also agree that it can still be shown.
bool AdmobManager::IsCanShowInterstitial() const {
    return _interstitialAd && _interstitialAd->CanShowAd();
}

void AdmobManager::ShowInterstitial(std::function<void()> callBackClose, std::function<void()> onWatched) {
    OnceAction done(std::move(callBackClose));
    // The caller continues before the new load starts, so it never waits for the network; what is
    // loaded here serves a later call.
    if (!IsCanShowInterstitial()) {
        done();
        LoadInterstitial();
        engine::Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing interstitial ad.");
    // The continuation rides on this request's advert: a later request neither replaces it
    // nor runs it. The spent advert leaves its slot, held by these handlers until it is
    // done, so the next request finds none and loads one without destroying it on screen.
    std::shared_ptr<platform::IFullScreenAd> ad = std::move(_interstitialAd);
    OnceAction watched(std::move(onWatched));
    auto owner = std::make_shared<char>();  // an address that names this request's handlers
    // `owner` is captured to keep its byte allocated while the handlers exist, so no other request
    // can be given the same address and have its handlers removed by this one's Release.
    auto finish = [done, watched, ad, owner](bool closed) {
        // The order matters to AdsManager::ShowRewarded, which grants its reward in `watched` and
        // tells its caller of the close in `done`. A failure to open skips `watched`, so it earns
        // nothing.
        if (closed) watched();
        done();
        Release(ad, owner.get());
    };
    // Both outcomes are subscribed before Show, so a failure reported during that call still lets
    // the caller continue.
    ad->OnAdFullScreenContentClosed.Subscribe(owner.get(), [finish] { finish(true); });
    ad->OnAdFullScreenContentFailed.Subscribe(owner.get(), [finish](platform::AdError) { finish(false); });
    MarkPauseFromAds();
    ad->Show();
}

// Unlike ShowInterstitial, an advert that is not ready leads to no load here; the caller learns it
// from the false result.
bool AdmobManager::ShowInterstitialImage() {
    if (!_interstitialImageAd || !_interstitialImageAd->CanShowAd()) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return false;
    }
    engine::Log::Info("Showing interstitial image ad.");
    // Held by its own handlers while on screen; nothing loads another this run.
    std::shared_ptr<platform::IFullScreenAd> ad = std::move(_interstitialImageAd);
    auto owner = std::make_shared<char>();
    // Capturing `ad` keeps it alive on screen now that its slot is empty, until either outcome
    // releases it.
    auto release = [ad, owner] { Release(ad, owner.get()); };
    ad->OnAdFullScreenContentClosed.Subscribe(owner.get(), release);
    ad->OnAdFullScreenContentFailed.Subscribe(owner.get(), [release](platform::AdError) { release(); });
    MarkPauseFromAds();
    ad->Show();
    return true;
}

// ---- Rewarded (nothing in the game asks for it) ----

void AdmobManager::LoadRewarded() {
    // Init does not call this, so the first request comes from a ShowRewarded that finds no
    // advert.
    if (!_isInitialized) return;
    LoadInto(engine::Ref<AdmobManager>(this), &AdmobManager::_rewardedAd, kRewarded, RewardedAdUnitId);
}

// callBack runs on the reward event alone. When no advert is ready it is dropped without running
// and only a load is started, so the player has to ask again.
void AdmobManager::ShowRewarded(std::function<void()> callBack) {
    if (!_rewardedAd || !_rewardedAd->CanShowAd()) {
        LoadRewarded();
        engine::Log::Error("Rewarded ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing rewarded ad.");
    std::shared_ptr<platform::IFullScreenAd> ad = std::move(_rewardedAd);
    auto owner = std::make_shared<char>();
    OnceAction reward(std::move(callBack));
    std::weak_ptr<platform::IFullScreenAd> weak = ad;
    ad->OnUserEarnedReward.Subscribe(owner.get(), [reward, weak] {
        // An advert that is already gone yields an empty Reward; the item is used only for the log
        // line, not for the grant.
        const platform::Reward item = weak.lock() ? weak.lock()->GetRewardItem() : platform::Reward{};
        if (reward()) engine::Log::Info("Rewarded ad granted a reward: {} {}", item.Amount, item.Type);
    });
    auto release = [ad, owner] { Release(ad, owner.get()); };
    // Closing takes the reward handler off too, so the reward has to be reported before the close
    // to reach callBack.
    ad->OnAdFullScreenContentClosed.Subscribe(owner.get(), release);
    ad->OnAdFullScreenContentFailed.Subscribe(owner.get(), [release](platform::AdError) { release(); });
    MarkPauseFromAds();
    ad->Show();
}

// ---- Banner of a screen ----

float AdmobManager::RefreshSeconds() const {
    // A positive value is used as it is, even one below kMinRefreshSeconds: 45 gives 45 s and 5
    // gives 5 s, while 0 or -1 gives 30 s.
    const int64_t period = RemoteConfigControl::GetLong(EnumRemoteVarible::time_refresh_banner, 0);
    return period > 0 ? static_cast<float>(period) : kMinRefreshSeconds;
}

void AdmobManager::ShowBanner(bool autoRefresh) {
    _isBannerShowing = true;
    _autoRefresh = autoRefresh;
    // Stops an earlier refresh loop, so two never run side by side, and also a hand-over still
    // counting. _isCollapsibleShow keeps its value, which the new loop looks at after its first
    // load.
    StopAllCoroutines();
    if (autoRefresh) {
        StartCoroutine(IE_RefreshBanner());
        return;
    }
    // Without refresh there is one load, marked to be shown straight away; the loader's callbacks
    // still decide on the hand-over when the answer comes.
    if (AdmobBannerLoader* loader = _bannerCollapsible.Get()) {
        loader->LoadBanner();
        loader->ShowBanner();
    }
}

// Repeats the last ShowBanner with its own refresh choice; after HideBanner it does nothing.
void AdmobManager::ReloadBanner() {
    if (_isBannerShowing) ShowBanner(_autoRefresh);
}

engine::Routine AdmobManager::IE_RefreshBanner() {
    // Init installs the loader's callbacks, so a load made earlier could finish with nobody to
    // show it or to start the hand-over.
    co_await engine::WaitUntil([this] { return _isInitialized; });
    for (;;) {
        if (AdmobBannerLoader* loader = _bannerCollapsible.Get()) {
            loader->LoadBanner();
            // A fresh load starts hidden. If a collapsible banner is still due on screen, its
            // replacement must be shown here; otherwise OnCollapsibleLoaded shows it once it has
            // arrived.
            if (_isCollapsibleShow) loader->ShowBanner();
        }
        const int64_t period = RemoteConfigControl::GetLong(EnumRemoteVarible::time_refresh_banner, 0);
        if (period <= 0 && !_refreshFallbackLogged) {
            _refreshFallbackLogged = true;
            engine::Log::Warning("time_refresh_banner is {}; the banner refreshes every {} s instead", period,
                                 kMinRefreshSeconds);
        }
        // With a 30 s period and a load that takes 2 s, the collapsible banner is up from 2 to 8
        // s, the mediation one follows, and the next load starts at 30 s. The period is read anew
        // each round.
        co_await engine::WaitForSeconds(RefreshSeconds());
    }
}

void AdmobManager::OnCollapsibleLoaded() {
    // A load may finish after HideBanner; without this test it would put a banner on a screen that
    // wants none.
    if (!_isBannerShowing) return;
    _isCollapsibleShow = true;
    // The mediation banner leaves first, so the two are not on screen together.
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    if (AdmobBannerLoader* loader = _bannerCollapsible.Get()) loader->ShowBanner();
    // One hand-over at a time: a newer load counts its 6 s afresh.
    StopCoroutine(_handOver);
    _handOver = StartCoroutine(IE_HandOver());
}

engine::Routine AdmobManager::IE_HandOver() {
    co_await engine::WaitForSecondsRealtime(kCollapsibleSeconds);
    // Lowered so that the refresh loop does not show its next load before that load has arrived.
    // AdsManager::ShowBanner applies its own switches, so no banner may follow.
    _isCollapsibleShow = false;
    if (AdmobBannerLoader* loader = _bannerCollapsible.Get()) loader->DestroyBanner();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

// The mediation banner fills in at once when no collapsible one came. The refresh loop is left
// running, so the next period tries again.
void AdmobManager::OnCollapsibleFailed() {
    if (!_isBannerShowing) return;
    _isCollapsibleShow = false;
    if (AdmobBannerLoader* loader = _bannerCollapsible.Get()) loader->HideBanner();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void AdmobManager::HideBanner() {
    _isBannerShowing = false;
    _autoRefresh = false;
    // Ends the refresh loop and the hand-over together; a hand-over left running would bring the
    // mediation banner back after the hide.
    StopAllCoroutines();
    if (AdmobBannerLoader* loader = _bannerCollapsible.Get()) {
        loader->HideBanner();
        // Reads the flag before it is lowered below: a collapsible banner on show is destroyed,
        // any other view is only hidden.
        if (_isCollapsibleShow) loader->DestroyBanner();
    }
    _isCollapsibleShow = false;
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void AdmobManager::OnDestroy() {
    // Covers adverts still waiting in a slot. One on screen has already left its slot and is
    // released by its own handlers.
    for (auto* slot : {&_interstitialAd, &_interstitialImageAd, &_rewardedAd}) {
        if (*slot) (*slot)->Destroy();
        slot->reset();
    }
}

nlohmann::json AdmobManager::DumpState() const {
    // The loader and the app-open manager may both be absent and then appear as null.
    // refreshSeconds is the period in effect, after the fallback, not the raw remote value.
    const AdmobBannerLoader* loader = _bannerCollapsible.Get();
    const AdmobAOAManager* aoa = AdmobAOAManager::I();
    return {{"initialized", _isInitialized},
            {"bannerShowing", _isBannerShowing},
            {"collapsibleShow", _isCollapsibleShow},
            {"autoRefresh", _autoRefresh},
            {"refreshSeconds", RefreshSeconds()},
            {"collapsible", loader ? loader->DumpState() : nlohmann::json(nullptr)},
            {"loaded",
             {{"inter", IsCanShowInterstitial()},
              {"interImage", _interstitialImageAd && _interstitialImageAd->CanShowAd()},
              {"rewarded", _rewardedAd && _rewardedAd->CanShowAd()}}},
            {"rewardedAdUnitId", RewardedAdUnitId},
            {"appOpen", aoa ? aoa->DumpState() : nlohmann::json(nullptr)}};
}
