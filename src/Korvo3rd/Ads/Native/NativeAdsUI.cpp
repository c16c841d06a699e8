#include "Korvo3rd/Ads/Native/NativeAdsUI.h"

void NativeAdsUI::SetActiveNativeAds(bool isActive) { _isActive = isActive; }

void NativeAdsUI::OnEnable() {
    OnActiveNativeAds.Subscribe(this, [this](bool isActive) { SetActiveNativeAds(isActive); });
}

void NativeAdsUI::OnDisable() { OnActiveNativeAds.Unsubscribe(this); }
