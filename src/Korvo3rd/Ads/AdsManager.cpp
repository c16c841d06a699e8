/*
 * Runs the mediation network's interstitial, rewarded, banner and medium-rectangle adverts, with
 * the backfill network behind them and an app-open advert beside them. OnAwake must subscribe
 * before the mediation service starts, because its Initialized event leads to the format handlers
 * and the first loads. From there the events drive everything: a failed load retries after a
 * growing delay, and a finished advert runs the caller's stored continuation and loads the next. A
 * show request passes the switches and time limits first, then tries mediation, then the backfill.
 * The requests share the time of the last close, the flag that permits app-open adverts and
 * PauseFromAds.
 */
#include "Korvo3rd/Ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"  // Runtime.h needs the complete type
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "Korvo3rd/Ads/AdmobAOAManager.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "Platform/Reachability/Reachability.h"
#include "Platform/Settings/ServiceHub.h"
#include "Platform/Toast/Toast.h"

namespace {
// Looked up at each use and possibly null, so callers test it; delayed callbacks look it up again
// instead of keeping the pointer.
platform::IMediationAds* Mediation() {
    return platform::ServiceHub::Mediation();
}
bool MediationReady() {
    return Mediation() && Mediation()->IsInitialized();
}
}  // namespace

// Needed before the mediation service starts, since its first loads use these ids. The
// medium-rectangle and app-open ids come from the remote values instead.
void AdsManager::SetUnitIds(std::string banner, std::string interstitial, std::string rewarded) {
    _bannerAdUnitId = std::move(banner);
    _interstitialAdUnitId = std::move(interstitial);
    _rewardedAdUnitId = std::move(rewarded);
}

// Used when the views are created and again each time a failed load recreates them.
void AdsManager::SetDefaultPositions(platform::AdPosition banner, platform::AdPosition mrec) {
    _defaultBannerPosition = banner;
    _defaultMRECPosition = mrec;
}

void AdsManager::SetIntersFakePanel(engine::GameObject* panel, engine::GameObject* closeButton) {
    _panelIntersFake = engine::Ref<engine::GameObject>(panel);
    _btnCloseMrecFake = engine::Ref<engine::GameObject>(closeButton);
}

// Unscaled time keeps the interstitial capping running while the game's time scale is zero.
double AdsManager::Now() const {
    return engine::Time::UnscaledTime();
}

// Doubles the wait with each failure up to a ceiling: attempt 1 gives 2 s, attempt 3 gives 8 s,
// attempt 6 and later give 64 s. Callers raise their counter first, so the shortest wait in use is
// 2 s.
float AdsManager::BackOff(int attempts) {
    return std::pow(2.0f, static_cast<float>(std::min(6, attempts)));
}

// Read anew at each call, so create, show, move and hide address the same view only while the
// remote value stays the same.
std::string AdsManager::MRecUnitId() const {
    return RemoteConfigControl::GetString(EnumRemoteVarible::MREC_AD_UNIT_ID);
}

// Takes the name of a setting, not an event token; AdjustManager looks the token up.
void AdsManager::Track(const char* tokenSetting) {
    AnalyticsManager::LogAdjustEvent(AdjustManager::Token(tokenSetting));
}

void AdsManager::OnAwake() {
    if (platform::IMediationAds* m = Mediation()) {
        m->Initialized.Subscribe(this, [this] { OnMediationInitialized(); });
    }
    if (platform::IAttribution* attribution = platform::ServiceHub::Attribution()) {
        // The id arrives through a callback, perhaps later, so mediation is looked up again then.
        // Nothing of this object is captured, so its destruction does not matter here.
        attribution->GetAdId([](std::string id) {
            if (platform::IMediationAds* m = Mediation()) m->SetUserId(id);
        });
    }
}

void AdsManager::Start() {
    // Far enough in the past that no close seems recent: with a capping of 30 s the limit lies at
    // -969, which the clock has already passed.
    _timeCloseAds = -999.0;
    engine::SaveStore::SetInt(Korvo3rdSaveKeys::CountOpenGame, CountOpenGame() + 1);
    // IsCanShowAOA on the next line tests this flag, so it has to be raised first.
    _isCanShowAOAWhenBackToGame = true;
    if (IsCanShowAOA()) LoadAOA();
}

void AdsManager::OnDestroy() {
    _fakeHold.Release();
    if (platform::IMediationAds* m = Mediation()) {
        m->Initialized.Unsubscribe(this);
        // The handlers capture `this`, and the service can outlive this object. Every event of
        // every format is cleared, whichever formats were switched on.
        for (auto* f : {&m->Interstitial, &m->Rewarded, &m->Banner, &m->MRec}) {
            f->Loaded.Unsubscribe(this);
            f->LoadFailed.Unsubscribe(this);
            f->Displayed.Unsubscribe(this);
            f->DisplayFailed.Unsubscribe(this);
            f->Clicked.Unsubscribe(this);
            f->Hidden.Unsubscribe(this);
            f->RevenuePaid.Unsubscribe(this);
            f->RewardReceived.Unsubscribe(this);
        }
    }
}

void AdsManager::Init() {
    if (platform::IMediationAds* m = Mediation()) {
        if (!m->IsInitialized()) m->Initialize();
    }
}

// For coming back online after a start that did not succeed; once the service is initialized this
// does nothing.
void AdsManager::TryToReInit() {
    if (CheckInternet() && Mediation() && !Mediation()->IsInitialized()) Init();
}

// Any answer but NotReachable counts as online. It does not prove that an advert server responds.
bool AdsManager::CheckInternet() {
    return platform::Reachability::InternetReachability() != platform::NetworkReachability::NotReachable;
}

void AdsManager::OnMediationInitialized() {
    engine::Log::Info("MAX SDK Initialized");
    // Callbacks are subscribed once; a later start of the service (back online) loads again.
    const bool subscribe = !_subscribed;
    // A second start would otherwise add each handler again, and every payment and continuation
    // would be handled twice.
    _subscribed = true;
    if (subscribe) SubscribeRevenue();
    // _typeAds is a set of bits, so any mix of formats can be on; a format left out gets neither
    // load handlers nor a first load.
    if (_typeAds & Inters) {
        if (subscribe) SubscribeInterstitial();
        LoadInterstitial();
    }
    if (_typeAds & Rewarded) {
        if (subscribe) SubscribeRewarded();
        // The interstitial is requested at once, while this format and the two views below follow
        // half a second later.
        Invoke([this] { LoadRewarded(); }, 0.5f);
    }
    if (_typeAds & Banner) {
        if (subscribe) SubscribeBanner();
        Invoke([this] { CreateBanner(); }, 0.5f);
    }
    if (_typeAds & Mrec) {
        if (subscribe) SubscribeMRec();
        Invoke([this] { CreateMRec(); }, 0.5f);
    }
}

// Mediation is used unchecked because this runs from the service's own Initialized event. It
// covers all four formats, whatever _typeAds holds.
void AdsManager::SubscribeRevenue() {
    platform::IMediationAds* m = Mediation();
    // The interstitial and rewarded adverts carry the placement the game asked with.
    m->Interstitial.RevenuePaid.Subscribe(this, [this](const std::string&, const platform::AdInfo& info) {
        // The placement is read when the payment arrives, not when the handler is subscribed, so
        // it is the one from the latest show request.
        OnRevenuePaid(info, _intersPlacement);
    });
    m->Rewarded.RevenuePaid.Subscribe(this, [this](const std::string&, const platform::AdInfo& info) {
        OnRevenuePaid(info, _rewardPlacement);
    });
    for (auto* f : {&m->Banner, &m->MRec}) {
        f->RevenuePaid.Subscribe(this, [this](const std::string&, const platform::AdInfo& info) {
            OnRevenuePaid(info, info.Placement);
        });
    }
}

void AdsManager::SubscribeInterstitial() {
    platform::IMediationAds* m = Mediation();
    m->Interstitial.Loaded.Subscribe(this, [this](std::string, platform::AdInfo) {
        // A success resets the back-off, so the next failure waits 2 s again and not where the
        // last series ended.
        _interstitialRetryAttempt = 0;
        Track("adjInterLoadSuccess");
    });
    m->Interstitial.LoadFailed.Subscribe(this, [this](std::string, platform::AdError) {
        // Raised before BackOff reads it: the first failure waits 2 s, the second 4 s.
        ++_interstitialRetryAttempt;
        Invoke([this] { LoadInterstitial(); }, BackOff(_interstitialRetryAttempt));
        Track("adjIntersLoadFail");
    });
    m->Interstitial.Displayed.Subscribe(this, [this](std::string, platform::AdInfo) {
        Track("adjIntersDisplayed");
        AnalyticsManager::LogAdsEvent("inters_displayed", _intersPlacement);
        // The count is kept in the save and so adds up over runs. At the values below an extra
        // event is sent: the third display tracks adjAdInterDisplayed3 and logs
        // ad_inter_displayed_3.
        const int count = CountInterShowed() + 1;
        engine::SaveStore::SetInt(Korvo3rdSaveKeys::CountInterShowed, count);
        if (count == 3 || count == 5 || count == 6 || count == 8 || count == 9) {
            // The temporary string lives until Track returns, which keeps the c_str() pointer
            // valid for the call.
            Track(("adjAdInterDisplayed" + std::to_string(count)).c_str());  // AD_INTER_DISPLAYED_n
            AnalyticsManager::LogEvent("ad_inter_displayed_" + std::to_string(count));
        }
    });
    m->Interstitial.DisplayFailed.Subscribe(this, [this](std::string, platform::AdError, platform::AdInfo) {
        // The caller must continue even though nothing was shown. The close time is left alone, so
        // a failed display does not start the capping.
        _callBackInters();
        _isCanShowAOAWhenBackToGame = true;
        Invoke([this] { LoadInterstitial(); }, 0.5f);
        Track("adjInterShowFail");
    });
    // Shared by Clicked and Hidden, so a click already lets the game continue without waiting for
    // the close. The close time moves only when _callBackInters() returns true.
    auto closed = [this] {
        if (_callBackInters()) _timeCloseAds = Now();
        _isCanShowAOAWhenBackToGame = true;
        // A click followed by a close queues this twice; LoadInterstitial returns early when an
        // advert is ready.
        Invoke([this] { LoadInterstitial(); }, 0.5f);
    };
    m->Interstitial.Clicked.Subscribe(this, [closed](std::string, platform::AdInfo) {
        engine::Log::Info("ad inter clicked");
        closed();
    });
    m->Interstitial.Hidden.Subscribe(this, [closed](std::string, platform::AdInfo) { closed(); });
}

void AdsManager::SubscribeRewarded() {
    platform::IMediationAds* m = Mediation();
    m->Rewarded.Loaded.Subscribe(this, [this](std::string, platform::AdInfo) {
        engine::Log::Info("Rewarded ad loaded");
        _rewardedRetryAttempt = 0;
        Track("adjRewardLoadSuccess");
    });
    m->Rewarded.LoadFailed.Subscribe(this, [this](std::string, platform::AdError) {
        ++_rewardedRetryAttempt;
        Invoke([this] { LoadRewarded(); }, BackOff(_rewardedRetryAttempt));
        Track("adjRewardLoadFail");
    });
    m->Rewarded.Displayed.Subscribe(this, [this](std::string, platform::AdInfo) {
        Track("adjRewardDisplayed");
        AnalyticsManager::LogAdsEvent("rewarded_displayed", _rewardPlacement);
    });
    m->Rewarded.DisplayFailed.Subscribe(this, [this](std::string, platform::AdError, platform::AdInfo) {
        _callBackReward = OnceAction();  // no reward for an advert that never showed
        // The reward is cleared first, so what the caller does on close cannot meet a reward still
        // pending from this advert.
        _callBackRewardClosed();
        Invoke([this] { LoadRewarded(); }, 0.5f);
        _isCanShowAOAWhenBackToGame = true;
        Track("adjRewardShowFail");
    });
    m->Rewarded.Clicked.Subscribe(
        this, [](std::string, platform::AdInfo) { engine::Log::Info("Rewarded ad clicked"); });
    m->Rewarded.Hidden.Subscribe(this, [this](std::string, platform::AdInfo) {
        // A rewarded advert also counts for the interstitial capping: closed at 100 s with a
        // capping of 30 s, it keeps interstitials away until 130 s.
        _timeCloseAds = Now();
        // It follows that RewardReceived has to come before Hidden for the player to be paid.
        _callBackReward = OnceAction();  // hidden without the reward: nothing is granted later
        _callBackRewardClosed();
        Invoke([this] { LoadRewarded(); }, 0.5f);
        _isCanShowAOAWhenBackToGame = true;
    });
    m->Rewarded.RewardReceived.Subscribe(this, [this](std::string, platform::AdInfo) {
        // Grants the reward only; the closed callback waits for Hidden, when the advert has left
        // the screen.
        _callBackReward();
        _isCanShowAOAWhenBackToGame = true;
        Track("adjRewardCompleted");
        AnalyticsManager::LogAdsEvent("rewarded_ad_completed", _rewardPlacement);
    });
}

void AdsManager::SubscribeBanner() {
    platform::IMediationAds* m = Mediation();
    m->Banner.Loaded.Subscribe(this, [this](std::string, platform::AdInfo) {
        _isBannerLoaded = true;
        _bannerRetryAttempt = 0;
    });
    // The view asks again after the same back-off as the full-screen formats.
    m->Banner.LoadFailed.Subscribe(this, [this](std::string, platform::AdError) {
        ++_bannerRetryAttempt;
        Invoke(
            [this] {
                // Only the view is created again, without the colour, width and show steps of
                // AdsManager::CreateBanner. Mediation is looked up afresh because the wait can
                // last 64 s.
                if (Mediation()) Mediation()->CreateBanner(_bannerAdUnitId, _defaultBannerPosition);
            },
            BackOff(_bannerRetryAttempt));
    });
}

void AdsManager::SubscribeMRec() {
    platform::IMediationAds* m = Mediation();
    m->MRec.Loaded.Subscribe(this, [this](std::string, platform::AdInfo) {
        // ShowIntersFake needs this flag. It stays up after one success, even if a later load
        // fails.
        _isMrecLoaded = true;
        _mrecRetryAttempt = 0;
    });
    m->MRec.LoadFailed.Subscribe(this, [this](std::string, platform::AdError) {
        ++_mrecRetryAttempt;
        Invoke(
            [this] {
                // The unit id is read at the retry and not at the failure, so a remote value that
                // arrived meanwhile is used.
                if (Mediation()) Mediation()->CreateMRec(MRecUnitId(), _defaultMRECPosition);
            },
            BackOff(_mrecRetryAttempt));
    });
}

void AdsManager::CreateBanner() {
    platform::IMediationAds* m = Mediation();
    if (!m) return;
    // The view comes first, because the calls below address it by its unit id.
    m->CreateBanner(_bannerAdUnitId, _defaultBannerPosition);
    m->SetBannerExtraParameter(_bannerAdUnitId, "adaptive_banner", "false");
    m->SetBannerBackgroundColor(_bannerAdUnitId, 0.0f, 0.0f, 0.0f, 1.0f);
    // The lower bound keeps a density reported as zero from causing a division by zero.
    const float density = std::max(0.01f, m->ScreenDensity());
    // Turns pixels into density-independent units: a screen 1080 pixels wide at density 3 gives a
    // width of 360.
    m->SetBannerWidth(_bannerAdUnitId, static_cast<float>(engine::Input::ScreenSize().x) / density);
    // Goes through ShowBanner, so the ads-removed flag and the remote switch still decide whether
    // it appears.
    if (_isShowBannerOnLoad) ShowBanner(_defaultBannerPosition);
}

void AdsManager::CreateMRec() {
    if (platform::IMediationAds* m = Mediation()) m->CreateMRec(MRecUnitId(), _defaultMRECPosition);
}

void AdsManager::LoadInterstitial() {
    engine::Log::Info("Load Full Ads");
    // A request made before the service has started is dropped without loss, since
    // OnMediationInitialized makes the first load itself.
    if (!MediationReady()) return;
    Track("adjInterCallLoad");
    // Several paths lead here for the same advert, such as a click, a close and a show that found
    // none, so a ready one is kept and not requested again.
    if (Mediation()->IsInterstitialReady(_interstitialAdUnitId)) {
        engine::Log::Info("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    Mediation()->LoadInterstitial(_interstitialAdUnitId);
}

void AdsManager::LoadRewarded() {
    if (!MediationReady()) return;
    Track("adjRewardCallLoad");
    Mediation()->LoadRewardedAd(_rewardedAdUnitId);
}

void AdsManager::ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                                  bool ignoreCapping) {
    OnceAction done(std::move(actionDone));
    // Both conditions must hold. A refusal here leaves the placement, the event counts and the
    // app-open flag untouched.
    if (!RemoteConfigControl::GetBool(EnumRemoteVarible::inter_ad_on_off, false) ||
        !PanelRating::IsCallShowRate()) {
        done();
        return;
    }
    // Kept for the Displayed and RevenuePaid handlers, which run after this call has returned.
    _intersPlacement = placement;
    Track("adjIntersCallShow");
    AnalyticsManager::LogAdsEvent("inters_call_show", placement);
    // Holds app-open adverts back while this request is open. The refusals below raise it again
    // themselves; once mediation shows an advert, its display failure, click or close does so.
    _isCanShowAOAWhenBackToGame = false;

    const double capping =
        static_cast<float>(RemoteConfigControl::GetLong(EnumRemoteVarible::inter_ad_capping_time, 0));
    // With the last close at 100 s and a capping of 30 s, a request at 120 s is too early and one
    // at 130 s passes. ignoreCapping still counts the early request but lets it go on.
    if (Now() < _timeCloseAds + capping) {
        Track("adjIntersNotPassedCappingTime");
        if (!ignoreCapping) {
            _isCanShowAOAWhenBackToGame = true;
            done();
            return;
        }
    }
    if (IsRemoveAds()) {
        _isCanShowAOAWhenBackToGame = true;
        done();
        return;
    }
    Track("adjIntersPassedCappingTime");
    AnalyticsManager::LogAdsEvent("inters_passed_capping_time", placement);

    if (MediationReady() && Mediation()->IsInterstitialReady(_interstitialAdUnitId)) {
        Track("adjIntersAvailable");
        AnalyticsManager::LogAdsEvent("inters_available", placement);
        engine::Log::Info("ad ready, show ad");
        _callBackInters();  // a previous advert's continuation never waits behind a new one
        // Stored before Show, so an event fired during that call already finds this request's
        // continuation.
        _callBackInters = done;
        Mediation()->ShowInterstitial(_interstitialAdUnitId, placement);
        // Coming back from this advert must not bring up the resume screen.
        PauseFromAds = true;
        return;
    }
    Track("adjIntersNotAvailable");
    // Asks for an advert for a later request; this one goes on with the backfill or ends.
    LoadInterstitial();
    _isCanShowAOAWhenBackToGame = true;
    AdmobManager* backfill = AdmobManager::Instance();
    if (_isUseAdmobIntersBackFill && backfill) {
        // The backfill keeps the callback until its advert ends, which may be after this object is
        // gone; `done` runs in either case.
        engine::Ref<AdsManager> self(this);
        backfill->ShowInterstitial([self, done] {
            done();
            if (self) self->_timeCloseAds = self->Now();
        });
        return;
    }
    done();
    if (_isShowMRECWhenIntersFailed) ShowIntersFake();
}

void AdsManager::ShowIntersFake() {
    // Without a loaded medium rectangle the panel would be empty, so nothing opens and no hold is
    // taken.
    if (!_isMrecLoaded || !Mediation()) return;
    _fakeHold.Take();
    // Counts as an advert for the capping from the moment it opens; closing it stamps the time
    // again.
    _timeCloseAds = Now();
    StopCoroutine(_fakeRoutine);
    _fakeRoutine = StartCoroutine(IE_ShowIntersFake());
}

engine::Routine AdsManager::IE_ShowIntersFake() {
    // The button starts hidden and appears after the delay at the end, so the player cannot close
    // the panel at once.
    if (engine::GameObject* button = _btnCloseMrecFake.Get()) button->SetActive(false);
    if (engine::GameObject* panel = _panelIntersFake.Get()) panel->SetActive(true);
    // Straight to the service: the fake stands in for an interstitial, so neither the
    // medium-rectangle switch nor IsMrecShow applies.
    const std::string unit = MRecUnitId();
    if (platform::IMediationAds* m = Mediation()) {
        m->UpdateMRecPosition(unit, platform::AdPosition::Centered);
        m->ShowMRec(unit);
    }
    // Real time, so the button appears even while the game's time scale is zero.
    co_await engine::WaitForSecondsRealtime(_timeDelayShowBtnCloseIntersFake);
    if (engine::GameObject* button = _btnCloseMrecFake.Get()) button->SetActive(true);
}

void AdsManager::CloseIntersFake_OnClick() {
    // Stopped first, or a delay still running would switch the close button on after the panel has
    // gone.
    StopCoroutine(_fakeRoutine);
    _fakeHold.Release();
    // This also lowers _isMrecShow, so a screen that had its own medium rectangle up must show it
    // again.
    HideMRec();
    if (engine::GameObject* panel = _panelIntersFake.Get()) panel->SetActive(false);
    _timeCloseAds = Now();
}

// callBack is the reward and `closed` the end of the request. With no advert to show, only
// `closed` runs, which is how a caller learns that nothing was earned.
void AdsManager::ShowRewarded(std::function<void()> callBack, const std::string& placement,
                              std::function<void()> closed) {
    // A request still open when a new one comes is over for its caller.
    _callBackRewardClosed();
    OnceAction closedOnce(std::move(closed));
    _rewardPlacement = placement;
    _isCanShowAOAWhenBackToGame = false;
    Track("adjRewardCallShow");
    AnalyticsManager::LogAdsEvent("rewarded_call_show", placement);
    if (MediationReady() && Mediation()->IsRewardedAdReady(_rewardedAdUnitId)) {
        Track("adjRewardAvailable");
        AnalyticsManager::LogAdsEvent("rewarded_available", placement);
        // callBack is moved only inside the branch that uses it, so it is still intact for the
        // backfill below when this branch is skipped.
        _callBackReward = OnceAction(std::move(callBack));
        _callBackRewardClosed = closedOnce;
        Mediation()->ShowRewardedAd(_rewardedAdUnitId, placement);
        PauseFromAds = true;
        return;
    }
    Track("adjRewardNotAvailable");
    AdmobManager* backfill = AdmobManager::Instance();
    // An interstitial stands in for the rewarded advert. It is used only if ready now, because an
    // unready one would end the request without any chance of a reward.
    if (_isUseAdmobRewardBackFill && backfill && backfill->IsCanShowInterstitial()) {
        // The caller's callbacks run whether or not this object still exists; only the time stamp
        // needs it.
        engine::Ref<AdsManager> self(this);
        OnceAction reward(std::move(callBack));
        // The backfill close callback also runs when its advert fails to open: only a close
        // of an advert that was on screen earns the reward.
        backfill->ShowInterstitial(
            [self, reward, closedOnce] {
                closedOnce();
                if (self) self->_timeCloseAds = self->Now();
            },
            [reward] { reward(); });
        return;
    }
    closedOnce();
}

// A call refused here is not remembered: once the service is up, only _isShowBannerOnLoad or
// another call brings the banner.
void AdsManager::ShowBanner() {
    if (IsRemoveAds() || !RemoteConfigControl::GetBool(EnumRemoteVarible::banner_ad_on_off, false)) return;
    if (MediationReady()) Mediation()->ShowBanner(_bannerAdUnitId);
}

void AdsManager::ShowBanner(platform::AdPosition position) {
    // Moved before it is shown, so it does not appear in the old place first; the new position
    // holds even if the show is refused.
    if (Mediation()) Mediation()->UpdateBannerPosition(_bannerAdUnitId, position);
    ShowBanner();
}

// Unlike showing, hiding checks no switch, so a banner can still be taken down after adverts were
// removed or switched off.
void AdsManager::HideBanner() {
    if (Mediation()) Mediation()->HideBanner(_bannerAdUnitId);
}

void AdsManager::ShowMRec() {
    if (IsRemoveAds() || !RemoteConfigControl::GetBool(EnumRemoteVarible::mrec_ad_on_off, false)) return;
    if (!MediationReady()) return;
    Mediation()->ShowMRec(MRecUnitId());
    // Set only once every check has passed, so it tells that a show was really requested.
    _isMrecShow = true;
}

void AdsManager::ShowMRec(glm::vec2 pixelPosition) {
    if (platform::IMediationAds* m = Mediation()) {
        const float density = std::max(0.01f, m->ScreenDensity());
        // The service wants density-independent units: pixel (600, 300) at density 2 becomes (300,
        // 150).
        m->UpdateMRecPoint(MRecUnitId(), pixelPosition.x / density, pixelPosition.y / density);
    }
    ShowMRec();
}

void AdsManager::ShowMRec(platform::AdPosition viewPosition) {
    if (platform::IMediationAds* m = Mediation()) m->UpdateMRecPosition(MRecUnitId(), viewPosition);
    ShowMRec();
}

void AdsManager::HideMRec() {
    if (Mediation()) Mediation()->HideMRec(MRecUnitId());
    _isMrecShow = false;
}

// A medium rectangle measures 300 by 250 density-independent units, so density 3 gives 900 by 750
// pixels. Without mediation the density counts as 1.
glm::vec2 AdsManager::GetMRecPixelSize() const {
    const float density = Mediation() ? Mediation()->ScreenDensity() : 1.0f;
    return {300.0f * density, 250.0f * density};
}

// ShowAOA does not test the last of these conditions, so a caller that must not interrupt another
// advert has to ask here first.
bool AdsManager::IsCanShowAOA() const {
    return RemoteConfigControl::GetBool(EnumRemoteVarible::open_ad_on_off, false) && !IsRemoveAds() &&
           _isCanShowAOAWhenBackToGame;
}

void AdsManager::ShowAOA(bool isFirstTime) {
    // Every app-open advert, the launch's included, obeys its switch and the ads-removed switch.
    if (!RemoteConfigControl::GetBool(EnumRemoteVarible::open_ad_on_off, false) || IsRemoveAds()) return;
    if (!isFirstTime) {
        // The limit uses the wall clock, not Now(). With a capping of 60 s and a close 45 s ago
        // the call returns; the launch's advert skips this test.
        const double capping =
            static_cast<double>(RemoteConfigControl::GetLong(EnumRemoteVarible::open_ad_capping_time, 0));
        const double since = std::chrono::duration<double>(engine::WallClock::Now() - _timeCloseAOA).count();
        if (since < capping) return;
    }
    // An installed app-open handler takes the whole job, and the local advert below is neither
    // shown nor loaded.
    if (_showAppOpen) {
        _showAppOpen();
        return;
    }
    // No app-open manager installed: the backfill network's local app-open advert.
    if (!_appOpenAd || !_appOpenAd->CanShowAd()) {
        // This call shows nothing; the advert it asks for can serve the next one.
        LoadAOA();
        return;
    }
    // Leaving the slot empty lets LoadAOA fill it again; from here `finish` keeps the advert
    // alive.
    auto ad = std::move(_appOpenAd);
    engine::Ref<AdsManager> self(this);
    auto finish = [self, ad](bool shown) {
        // Comes before the check of `self`, so the cycle between advert and handlers is broken
        // even when the manager is gone. Only an advert that was shown starts the capping, but
        // both outcomes load the next.
        ad->OnAdFullScreenContentClosed.Unsubscribe(ad.get());
        ad->OnAdFullScreenContentFailed.Unsubscribe(ad.get());
        if (!self) return;
        if (shown) self->_timeCloseAOA = engine::WallClock::Now();
        self->LoadAOA();
    };
    ad->OnAdFullScreenContentClosed.Subscribe(ad.get(), [finish] { finish(true); });
    ad->OnAdFullScreenContentFailed.Subscribe(ad.get(), [finish](platform::AdError) { finish(false); });
    // This handler is not taken off in `finish`, so it holds the advert weakly; a shared pointer
    // would keep the spent advert in memory.
    ad->OnAdPaid.Subscribe(ad.get(), [w = std::weak_ptr(ad)](platform::AdValue value) {
        if (auto a = w.lock()) AnalyticsManager::LogAdImpressionAdmob("AOA", value, a->GetResponseInfo());
    });
    PauseFromAds = true;
    ad->Show();
}

void AdsManager::LoadAOA() {
    if (AdmobAOAManager* aoa = AdmobAOAManager::I()) {
        aoa->LoadAd();
        return;
    }
    // Nothing to do when a handler is installed, a request is under way or a usable advert is
    // waiting.
    if (_showAppOpen || _appOpenLoading || (_appOpenAd && _appOpenAd->CanShowAd())) return;
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    if (!network) return;
    // Raised only after the network is known to exist, because nothing but the callback lowers it
    // again.
    _appOpenLoading = true;
    engine::Ref<AdsManager> self(this);
    network->Load(
        platform::FullScreenKind::AppOpen, RemoteConfigControl::GetString(EnumRemoteVarible::OPEN_AD_UNIT_ID),
        [self](std::shared_ptr<platform::IFullScreenAd> ad, std::optional<platform::AdError> error) {
            if (!self) return;
            self->_appOpenLoading = false;
            // A missing advert without an error is treated as a failure too, so the retries go on
            // in either case.
            if (error || !ad) {
                ++self->_aoaRetryAttempt;
                self->Invoke(
                    [s = self] {
                        // The wait can reach 64 s, so the reference is checked again when it ends.
                        if (s) s->LoadAOA();
                    },
                    BackOff(self->_aoaRetryAttempt), true);
                return;
            }
            self->_aoaRetryAttempt = 0;
            self->_appOpenAd = std::move(ad);
        });
}

// Acts on the return to the app only. The flag is spent by one return, so leaving the app normally
// after an advert brings the resume screen again.
void AdsManager::OnApplicationPause(bool paused) {
    if (paused) return;
    if (!PauseFromAds && _showResumeScreen) _showResumeScreen();
    PauseFromAds = false;
}

// One payment goes to three reports, so a second call for the same event would count the revenue
// twice. The placement comes separately because full-screen adverts use the one the game asked
// with.
void AdsManager::OnRevenuePaid(const platform::AdInfo& info, const std::string& placement) {
    AnalyticsManager::LogAdImpressionMediation(info, placement);
    AnalyticsManager::LogAdRevenue(info.AdFormat, info.Revenue);
    AnalyticsManager::LogAdjustRevenueMax(info, placement);
}

nlohmann::json AdsManager::DumpState() const {
    const double now = Now();
    // With a close at 100 s, a capping of 30 s and the clock at 110 s, sinceClose is 10 and
    // interLeft is 20; after the limit interLeft stays at 0.
    const double capping =
        static_cast<double>(RemoteConfigControl::GetLong(EnumRemoteVarible::inter_ad_capping_time, 0));
    const double aoaCapping =
        static_cast<double>(RemoteConfigControl::GetLong(EnumRemoteVarible::open_ad_capping_time, 0));
    // A default time point means that no app-open advert has closed yet; the dump then gives -1
    // for the time since and 0 for the time left.
    const bool aoaClosed = _timeCloseAOA != std::chrono::system_clock::time_point{};
    const double sinceAoa =
        aoaClosed ? std::chrono::duration<double>(engine::WallClock::Now() - _timeCloseAOA).count() : -1.0;
    platform::IMediationAds* m = Mediation();
    return {
        {"mediationStarted", MediationReady()},
        {"loaded",
         {{"inter", m && m->IsInterstitialReady(_interstitialAdUnitId)},
          {"rewarded", m && m->IsRewardedAdReady(_rewardedAdUnitId)},
          {"banner", _isBannerLoaded},
          {"mrec", _isMrecLoaded},
          {"appOpen", AdmobAOAManager::I() ? AdmobAOAManager::I()->IsAdAvailable()
                                           : _appOpenAd && _appOpenAd->CanShowAd()},
          {"backfillInter", AdmobManager::Instance() && AdmobManager::Instance()->IsCanShowInterstitial()}}},
        {"retry",
         {{"inter", _interstitialRetryAttempt},
          {"rewarded", _rewardedRetryAttempt},
          {"banner", _bannerRetryAttempt},
          {"mrec", _mrecRetryAttempt},
          {"appOpen", _aoaRetryAttempt}}},
        {"capping",
         {{"inter", capping},
          {"sinceClose", now - _timeCloseAds},
          {"interLeft", std::max(0.0, _timeCloseAds + capping - now)},
          {"appOpen", aoaCapping},
          {"sinceAppOpenClose", sinceAoa},
          {"appOpenLeft", aoaClosed ? std::max(0.0, aoaCapping - sinceAoa) : 0.0}}},
        {"Count_inter_showed", CountInterShowed()},
        {"CountOpenGame", CountOpenGame()},
        {"removed", IsRemoveAds()},
        {"pauseFromAds", PauseFromAds},
        {"canShowAOA", IsCanShowAOA()},
        {"mrecShow", _isMrecShow},
        {"fakeInterstitial", _fakeHold.Held()},
        {"intersPlacement", _intersPlacement},
        {"rewardPlacement", _rewardPlacement}};
}

void AdsManager::ShowMessage(const std::string& msg) {
    platform::Toast::Show(msg);
}

// Read from the save at each call, so a purchase applies from the next check on and lasts over
// restarts.
bool AdsManager::IsRemoveAds() {
    return engine::SaveStore::GetBool(Korvo3rdSaveKeys::IsRemoveAds, false);
}
// Only stores the flag. Adverts already on screen stay until they are hidden, since the flag is
// tested when something is to be shown.
void AdsManager::RemoveAds() {
    engine::SaveStore::SetBool(Korvo3rdSaveKeys::IsRemoveAds, true);
}
void AdsManager::ResetRemoveAds() {
    engine::SaveStore::SetBool(Korvo3rdSaveKeys::IsRemoveAds, false);
}
// Start adds one on each run, so this is 1 during the first run once Start has been called.
int AdsManager::CountOpenGame() {
    return engine::SaveStore::GetInt(Korvo3rdSaveKeys::CountOpenGame, 0);
}
int AdsManager::CountInterShowed() {
    return engine::SaveStore::GetInt(Korvo3rdSaveKeys::CountInterShowed, 0);
}
