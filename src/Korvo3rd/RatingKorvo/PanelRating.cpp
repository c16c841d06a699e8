#include "Korvo3rd/RatingKorvo/PanelRating.h"

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/RatingKorvo/InAppReview.h"

bool PanelRating::IsCallShowRate() { return engine::SaveStore::GetBool(Korvo3rdSaveKeys::PanelRatingIsCallShowRate, false); }
void PanelRating::SetIsCallShowRate(bool value) { engine::SaveStore::SetBool(Korvo3rdSaveKeys::PanelRatingIsCallShowRate, value); }
bool PanelRating::IsRated() const { return engine::SaveStore::GetBool(Korvo3rdSaveKeys::PanelRatingIsRated, false); }
void PanelRating::SetIsRated(bool value) { engine::SaveStore::SetBool(Korvo3rdSaveKeys::PanelRatingIsRated, value); }

bool PanelRating::ShowIfSatisfiedCondition(bool isShowImmediate) {
    if (IsCallShowRate()) return false;
    const int count = engine::SaveStore::GetInt(Korvo3rdSaveKeys::CallRateCount, 0);
    if (count < 2) {
        engine::SaveStore::SetInt(Korvo3rdSaveKeys::CallRateCount, count + 1);
        return false;
    }
    engine::SaveStore::SetInt(Korvo3rdSaveKeys::CallRateCount, 0);
    SetIsCallShowRate(true);
    if (IsRated() || !isShowImmediate) return !IsRated();
    Show();
    return true;
}

void PanelRating::Show() {
    _isShowing = true;
    _rateCount = 0;
    engine::Log::Info("PanelRating shown");
    OnShown.Raise();
}

void PanelRating::Hide() {
    if (!_isShowing) return;
    _isShowing = false;
    NativeAdsUI::OnActiveNativeAds.Raise(true);
}

void PanelRating::OnDisable() {
    _isShowing = false;
    NativeAdsUI::OnActiveNativeAds.Raise(true);
}

void PanelRating::RateForUs(int rateCount) {
    _rateCount = rateCount;
    SetIsRated(true);
    if (_rateCount >= 4) InAppReview::StartRequestReview();
    Hide();
}
