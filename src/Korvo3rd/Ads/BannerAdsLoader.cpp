/*
 * Ties the banner to this component's enabled state, looking the ads manager up each time.
 */
#include "Korvo3rd/Ads/BannerAdsLoader.h"

#include "Korvo3rd/Ads/AdsManager.h"

void BannerAdsLoader::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void BannerAdsLoader::OnDisable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}
