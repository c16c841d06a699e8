#include "Korvo3rd/Ads/AdsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/GameObject.h"  // Runtime.h needs the complete type
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "Platform/Reachability/Reachability.h"
#include "Platform/Settings/ServiceHub.h"
#include "Platform/Toast/Toast.h"
#include "Engine/Core/WallClock.h"

#include <algorithm>
#include <cmath>

namespace {
platform::IMediationAds* Mediation() { return platform::ServiceHub::Mediation(); }
bool MediationReady() { return Mediation() && Mediation()->IsInitialized(); }
}  // namespace

void AdsManager::SetUnitIds(std::string banner, std::string interstitial, std::string rewarded) {
    _bannerAdUnitId = std::move(banner);
    _interstitialAdUnitId = std::move(interstitial);
    _rewardedAdUnitId = std::move(rewarded);
}

double AdsManager::Now() const { return engine::Time::UnscaledTime(); }

void AdsManager::Track(const char* tokenSetting) { AnalyticsManager::LogAdjustEvent(AdjustManager::Token(tokenSetting)); }

void AdsManager::OnAwake() {
    if (platform::IMediationAds* m = Mediation()) {
        m->Initialized.Subscribe(this, [this] { OnMediationInitialized(); });
    }
    if (platform::IAttribution* attribution = platform::ServiceHub::Attribution()) {
        attribution->GetAdId([](std::string id) {
            if (platform::IMediationAds* m = Mediation()) m->SetUserId(id);
        });
    }
}

void AdsManager::Start() {
    _timeCloseAds = -999.0;
    engine::SaveStore::SetInt(Korvo3rdSaveKeys::CountOpenGame, CountOpenGame() + 1);
    _isCanShowAOAWhenBackToGame = true;
}

void AdsManager::OnDestroy() {
    if (platform::IMediationAds* m = Mediation()) {
        m->Initialized.Unsubscribe(this);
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

void AdsManager::TryToReInit() {
    if (CheckInternet() && Mediation() && !Mediation()->IsInitialized()) Init();
}

bool AdsManager::CheckInternet() {
    return platform::Reachability::InternetReachability() != platform::NetworkReachability::NotReachable;
}

void AdsManager::OnMediationInitialized() {
    engine::Log::Info("MAX SDK Initialized");
    SubscribeCallbacks();
    LoadInterstitial();
    Invoke([this] { LoadRewarded(); }, 0.5f);
    Invoke([this] { if (Mediation()) Mediation()->CreateBanner(_bannerAdUnitId, platform::AdPosition::BottomCenter); }, 0.5f);
    Invoke([] {
        if (Mediation())
            Mediation()->CreateMRec(RemoteConfigControl::GetString(EnumRemoteVarible::MREC_AD_UNIT_ID),
                                    platform::AdPosition::Centered);
    }, 0.5f);
}

void AdsManager::SubscribeCallbacks() {
    platform::IMediationAds* m = Mediation();
    if (!m || _subscribed) return;
    _subscribed = true;
    for (auto* f : {&m->Interstitial, &m->Rewarded, &m->Banner, &m->MRec}) {
        f->RevenuePaid.Subscribe(this, [this](std::string, platform::AdInfo info) { OnRevenuePaid(info); });
    }
    // Interstitial.
    m->Interstitial.Loaded.Subscribe(this, [this](std::string, platform::AdInfo) {
        _interstitialRetryAttempt = 0;
        Track("adjInterLoadSuccess");
    });
    m->Interstitial.LoadFailed.Subscribe(this, [this](std::string, platform::AdError) {
        ++_interstitialRetryAttempt;
        const float delay = std::pow(2.0f, static_cast<float>(std::min(6, _interstitialRetryAttempt)));
        Invoke([this] { LoadInterstitial(); }, delay);
        Track("adjIntersLoadFail");
    });
    m->Interstitial.Displayed.Subscribe(this, [this](std::string, platform::AdInfo) {
        Track("adjIntersDisplayed");
        AnalyticsManager::LogAdsEvent("inters_displayed", _intersPlacement);
        const int count = engine::SaveStore::GetInt(Korvo3rdSaveKeys::CountInterShowed, 0) + 1;
        engine::SaveStore::SetInt(Korvo3rdSaveKeys::CountInterShowed, count);
        if (count == 3 || count == 5 || count == 6 || count == 8 || count == 9) {
            Track(("adjAdInterDisplayed" + std::to_string(count)).c_str());
            AnalyticsManager::LogEvent("ad_inter_displayed_" + std::to_string(count));
        }
    });
    m->Interstitial.DisplayFailed.Subscribe(this, [this](std::string, platform::AdError, platform::AdInfo) {
        _callBackInters();
        _isCanShowAOAWhenBackToGame = true;
        Invoke([this] { LoadInterstitial(); }, 0.5f);
        Track("adjInterShowFail");
    });
    auto closed = [this] {
        if (_callBackInters()) _timeCloseAds = Now();
        _isCanShowAOAWhenBackToGame = true;
        Invoke([this] { LoadInterstitial(); }, 0.5f);
    };
    m->Interstitial.Clicked.Subscribe(this, [closed](std::string, platform::AdInfo) {
        engine::Log::Info("ad inter clicked");
        closed();
    });
    m->Interstitial.Hidden.Subscribe(this, [closed](std::string, platform::AdInfo) { closed(); });
    // Rewarded.
    m->Rewarded.Loaded.Subscribe(this, [this](std::string, platform::AdInfo) {
        engine::Log::Info("Rewarded ad loaded");
        _rewardedRetryAttempt = 0;
        Track("adjRewardLoadSuccess");
    });
    m->Rewarded.LoadFailed.Subscribe(this, [this](std::string, platform::AdError) {
        ++_rewardedRetryAttempt;
        const float delay = std::pow(2.0f, static_cast<float>(std::min(6, _rewardedRetryAttempt)));
        Invoke([this] { LoadRewarded(); }, delay);
        Track("adjRewardLoadFail");
    });
    m->Rewarded.Displayed.Subscribe(this, [this](std::string, platform::AdInfo) {
        Track("adjRewardDisplayed");
        AnalyticsManager::LogAdsEvent("rewarded_displayed", _rewardPlacement);
    });
    m->Rewarded.DisplayFailed.Subscribe(this, [this](std::string, platform::AdError, platform::AdInfo) {
        _callBackReward = OnceAction();  // no reward for an advert that never showed
        _callBackRewardClosed();
        Invoke([this] { LoadRewarded(); }, 0.5f);
        _isCanShowAOAWhenBackToGame = true;
        Track("adjRewardShowFail");
    });
    m->Rewarded.Clicked.Subscribe(this, [](std::string, platform::AdInfo) { engine::Log::Info("Rewarded ad clicked"); });
    m->Rewarded.Hidden.Subscribe(this, [this](std::string, platform::AdInfo) {
        _timeCloseAds = Now();
        _callBackReward = OnceAction();  // hidden without the reward: nothing is granted later
        _callBackRewardClosed();
        Invoke([this] { LoadRewarded(); }, 0.5f);
        _isCanShowAOAWhenBackToGame = true;
    });
    m->Rewarded.RewardReceived.Subscribe(this, [this](std::string, platform::AdInfo) {
        _callBackReward();
        _isCanShowAOAWhenBackToGame = true;
        Track("adjRewardCompleted");
        AnalyticsManager::LogAdsEvent("rewarded_ad_completed", _rewardPlacement);
    });
    m->MRec.Loaded.Subscribe(this, [this](std::string, platform::AdInfo) { _isMrecLoaded = true; });
}

void AdsManager::LoadInterstitial() {
    engine::Log::Info("Load Full Ads");
    if (!MediationReady()) return;
    Track("adjInterCallLoad");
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
    if (!RemoteConfigControl::GetBool(EnumRemoteVarible::inter_ad_on_off, false) || !PanelRating::IsCallShowRate()) {
        done();
        return;
    }
    _intersPlacement = placement;
    Track("adjIntersCallShow");
    AnalyticsManager::LogAdsEvent("inters_call_show", placement);
    _isCanShowAOAWhenBackToGame = false;

    const double capping =
        static_cast<float>(RemoteConfigControl::GetLong(EnumRemoteVarible::inter_ad_capping_time, 0));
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
        _callBackInters = done;
        Mediation()->ShowInterstitial(_interstitialAdUnitId, placement);
        PauseFromAds = true;
        return;
    }
    Track("adjIntersNotAvailable");
    LoadInterstitial();
    _isCanShowAOAWhenBackToGame = true;
    AdmobManager* backfill = AdmobManager::Instance();
    if (_isUseAdmobIntersBackFill && backfill) {
        engine::Ref<AdsManager> self(this);
        backfill->ShowInterstitial([self, done] {
            done();
            if (self) self->_timeCloseAds = self->Now();
        });
        return;
    }
    done();
}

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
        _callBackReward = OnceAction(std::move(callBack));
        _callBackRewardClosed = closedOnce;
        Mediation()->ShowRewardedAd(_rewardedAdUnitId, placement);
        PauseFromAds = true;
        return;
    }
    Track("adjRewardNotAvailable");
    AdmobManager* backfill = AdmobManager::Instance();
    if (_isUseAdmobRewardBackFill && backfill && backfill->IsCanShowInterstitial()) {
        engine::Ref<AdsManager> self(this);
        OnceAction reward(std::move(callBack));
        backfill->ShowInterstitial([self, reward, closedOnce] {
            reward();
            closedOnce();
            if (self) self->_timeCloseAds = self->Now();
        });
        return;
    }
    closedOnce();
}

void AdsManager::ShowBanner() {
    if (IsRemoveAds() || !RemoteConfigControl::GetBool(EnumRemoteVarible::banner_ad_on_off, false)) return;
    if (MediationReady()) Mediation()->ShowBanner(_bannerAdUnitId);
}

void AdsManager::HideBanner() {
    if (Mediation()) Mediation()->HideBanner(_bannerAdUnitId);
}

void AdsManager::ShowMRec() {
    if (IsRemoveAds() || !RemoteConfigControl::GetBool(EnumRemoteVarible::mrec_ad_on_off, false)) return;
    if (!MediationReady()) return;
    Mediation()->ShowMRec(RemoteConfigControl::GetString(EnumRemoteVarible::MREC_AD_UNIT_ID));
    _isMrecShow = true;
}

void AdsManager::HideMRec() {
    if (Mediation()) Mediation()->HideMRec(RemoteConfigControl::GetString(EnumRemoteVarible::MREC_AD_UNIT_ID));
    _isMrecShow = false;
}

bool AdsManager::IsCanShowAOA() const {
    return RemoteConfigControl::GetBool(EnumRemoteVarible::open_ad_on_off, false) && !IsRemoveAds() &&
           _isCanShowAOAWhenBackToGame;
}

void AdsManager::ShowAOA(bool isFirstTime) {
    if (!isFirstTime) {
        const double capping =
            static_cast<double>(RemoteConfigControl::GetLong(EnumRemoteVarible::open_ad_capping_time, 0));
        const double since =
            std::chrono::duration<double>(engine::WallClock::Now() - _timeCloseAOA).count();
        if (since < capping) return;
    }
    if (_showAppOpen) _showAppOpen();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) return;
    if (!PauseFromAds && _showResumeScreen) _showResumeScreen();
    PauseFromAds = false;
}

void AdsManager::OnRevenuePaid(const platform::AdInfo& info) {
    AnalyticsManager::LogEvent("ad_impression_mediation", {{"ad_platform", "AppLovin"},
                                                           {"ad_source", info.NetworkName},
                                                           {"ad_unit_name", info.AdUnitIdentifier},
                                                           {"ad_format", info.AdFormat},
                                                           {"placement", info.Placement},
                                                           {"value", info.Revenue},
                                                           {"currency", "USD"},
                                                           {"level", AnalyticsManager::GameLevel()},
                                                           {"play_mode", AnalyticsManager::GameMode()}});
    AnalyticsManager::LogAdRevenue(info.AdFormat, info.Revenue);
    AnalyticsManager::LogAdjustRevenueMax(info);
}

void AdsManager::ShowMessage(const std::string& msg) { platform::Toast::Show(msg); }

bool AdsManager::IsRemoveAds() { return engine::SaveStore::GetBool(Korvo3rdSaveKeys::IsRemoveAds, false); }
void AdsManager::RemoveAds() { engine::SaveStore::SetBool(Korvo3rdSaveKeys::IsRemoveAds, true); }
void AdsManager::ResetRemoveAds() { engine::SaveStore::SetBool(Korvo3rdSaveKeys::IsRemoveAds, false); }
int AdsManager::CountOpenGame() { return engine::SaveStore::GetInt(Korvo3rdSaveKeys::CountOpenGame, 0); }
