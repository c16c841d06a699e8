// The second kind of native advert view: the same drawing and taps as NativeAdsUI (see
// NativeAdsViewBase), with its own static switch for taps, and its own request also
// listening for the advert's impressions.
#pragma once

#include "Korvo3rd/Ads/Native/NativeAdsViewBase.h"

class NativeAdsNewUI : public NativeAdsViewBase {
public:
    /// Switches the taps of every enabled NativeAdsNewUI.
    static inline engine::Event<bool> OnActiveNativeAds;

protected:
    engine::Event<bool>& ActiveEvent() const override { return OnActiveNativeAds; }
    bool ListensOwnImpressions() const override { return true; }
    const char* ClassName() const override { return "NativeAdsNewUI"; }
};
