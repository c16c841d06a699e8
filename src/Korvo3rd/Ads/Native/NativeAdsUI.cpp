/*
 * Sets the index to -1, then runs the shared start.
 */
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"

void NativeAdsUI::Start() {
    _curIDIndex = -1;
    NativeAdsViewBase::Start();
}
