#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"

#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Platform/Reachability/Reachability.h"
#include "Platform/Reachability/WifiSettings.h"

void PanelNoInternet::Update() {
    const bool offline =
        platform::Reachability::InternetReachability() == platform::NetworkReachability::NotReachable;
    if (!_isShow && offline && RemoteConfigControl::GetBool(EnumRemoteVarible::offline_play_on_off, false)) OnShow();
    else if (_isShow && !offline) OnHide();
}

void PanelNoInternet::OnShow() {
    _isShow = true;
    AdsManager* ads = AdsManager::Instance();
    _isShowMREC = ads && ads->IsMrecShow();
    if (_isShowMREC) ads->HideMRec();
    OnGatePause.Raise(true);
    NativeAdsUI::OnActiveNativeAds.Raise(false);
}

void PanelNoInternet::OnHide() {
    _isShow = false;
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->TryToReInit();
        if (_isShowMREC) ads->ShowMRec();
    }
    OnGatePause.Raise(false);
    NativeAdsUI::OnActiveNativeAds.Raise(true);
}

void PanelNoInternet::OnClickOk() { platform::WifiSettings::StartActivity(platform::kWifiSettingsAction); }
