/*
 * Polls reachability every frame and raises or lowers a blocking gate on the change. _isShow is
 * the state of one gate, and g_gatesUp counts the raised ones for the static query. Raising hides
 * the banner rectangle and announces the pause; lowering undoes both, unless a rating panel still
 * needs native adverts off.
 */
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "MyLib/Util/UIHelper.h"
#include "Platform/Reachability/Reachability.h"
#include "Platform/Reachability/WifiSettings.h"

namespace {
// Goes up in OnShow and down in OnHide or OnDestroy, each guarded by _isShow, so one gate counts
// at most once.
int g_gatesUp = 0;
}  // namespace

void PanelNoInternet::Configure(engine::GameObject* content, engine::Button* btnOk) {
    _content = content;
    _btnOk = btnOk;
    // Brings newly assigned content in line with the current state, hidden while the gate is down.
    if (content) content->SetActive(_isShow);
}

bool PanelNoInternet::IsGateUp() {
    return g_gatesUp > 0;
}

void PanelNoInternet::Update() {
    const platform::NetworkReachability reach = platform::Reachability::InternetReachability();
    if (!_isShow) {
        if (reach != platform::NetworkReachability::NotReachable) return;
        // The remote switch is read only while offline, and a missing value counts as off.
        if (RemoteConfigControl::GetBool(EnumRemoteVarible::offline_play_on_off, false)) OnShow();
        return;
    }
    // The switch is not read again while the gate is up: only the network lowers it.
    if (reach == platform::NetworkReachability::ReachableViaCarrierDataNetwork ||
        reach == platform::NetworkReachability::ReachableViaLocalAreaNetwork) {
        OnHide();
    }
}

void PanelNoInternet::OnShow() {
    if (_isShow) return;
    if (engine::GameObject* content = _content.Get()) content->SetActive(true);
    _isShow = true;
    ++g_gatesUp;
    engine::Log::Info("No internet: the game waits for the network");
    AdsManager* ads = AdsManager::Instance();
    // Remembered before hiding, so that OnHide brings back only a rectangle this gate took away. A
    // true value also implies that ads is not null.
    _isShowMREC = ads && ads->IsMrecShow();
    if (_isShowMREC) ads->HideMRec();
    OnGatePause.Raise(true);
    NativeAdsUI::OnActiveNativeAds.Raise(false);
}

void PanelNoInternet::OnHide() {
    if (!_isShow) return;
    _isShow = false;
    // State and count drop before the events below, so their handlers already see the gate as
    // down.
    --g_gatesUp;
    if (engine::GameObject* content = _content.Get()) content->SetActive(false);
    engine::Log::Info("The network is back");
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->TryToReInit();
        if (_isShowMREC) ads->ShowMRec();
    }
    _isShowMREC = false;
    OnGatePause.Raise(false);
    // A rating panel still on screen keeps covering its adverts; it gives them back itself.
    if (!PanelRating::IsAnyShowing()) NativeAdsUI::OnActiveNativeAds.Raise(true);
}

void PanelNoInternet::OnClickOk() {
    UIHelper::SingleInteractUIWithEffect(
        [] { platform::WifiSettings::StartActivity(platform::kWifiSettingsAction); });
}

void PanelNoInternet::OnDestroy() {
    // A gate destroyed while raised gives its count back; otherwise IsGateUp would stay true for
    // the rest of the run.
    if (_isShow) --g_gatesUp;
    _isShow = false;
}
