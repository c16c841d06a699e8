/*
 * Runs the star prompt from the saved decision to show it through to the saved answer. The two
 * condition checks may call Show, which resets the panel; a star choice then paints through one
 * routine, and StartRate continues in a second one to the feedback step or the store. Both
 * routines share the chosen index and the reviewing flag, which blocks further choices once the
 * store is asked. CloseFor hides the panel, and OnDisable stops the routines and undoes what Show
 * counted and covered.
 */
#include "Korvo3rd/RatingKorvo/PanelRating.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"
#include "Korvo3rd/RatingKorvo/InAppReview.h"
#include "MyLib/Util/UIHelper.h"

namespace {
// Rating panels on screen now (one in the game; tests may build more).
int g_showing = 0;
}  // namespace

void PanelRating::Configure(const Parts& parts) {
    _step1 = parts.Step1;
    _step2 = parts.Step2;
    for (int i = 0; i < kStarCount; ++i) _btnArray[i] = parts.Stars[i];
    _goldStar = parts.GoldStar;
    _silverStar = parts.SilverStar;
    _btnRate = parts.Rate;
    _btnLater = parts.Later;
    _btnNever = parts.Never;
    _btnNoThanks = parts.NoThanks;
    _btnGiveFeedback = parts.GiveFeedback;
}

bool PanelRating::IsCallShowRate() {
    return engine::SaveStore::GetBool(Korvo3rdSaveKeys::PanelRatingIsCallShowRate, false);
}
void PanelRating::SetIsCallShowRate(bool value) {
    engine::SaveStore::SetBool(Korvo3rdSaveKeys::PanelRatingIsCallShowRate, value);
}
bool PanelRating::IsRated() const {
    return engine::SaveStore::GetBool(Korvo3rdSaveKeys::PanelRatingIsRated, false);
}
void PanelRating::SetIsRated(bool value) {
    engine::SaveStore::SetBool(Korvo3rdSaveKeys::PanelRatingIsRated, value);
}
int PanelRating::CallRateCount() {
    return engine::SaveStore::GetInt(Korvo3rdSaveKeys::CallRateCount, 0);
}

// The count is saved, so it carries on across launches. From 0, the first two calls store 1 and 2
// and return false; the third finds 2, resets the count to 0 and saves the moment as reached. From
// then on the check at the top returns false before anything is counted.
bool PanelRating::ShowIfSatisfiedCondition(bool isShowImmediate) {
    if (IsCallShowRate()) return false;
    const int count = CallRateCount();
    if (count < 2) {
        engine::SaveStore::SetInt(Korvo3rdSaveKeys::CallRateCount, count + 1);
        return false;
    }
    engine::SaveStore::SetInt(Korvo3rdSaveKeys::CallRateCount, 0);
    SetIsCallShowRate(true);
    // A rated player gets false here; an unrated one gets true without the panel when the caller
    // did not ask for it at once.
    if (IsRated() || !isShowImmediate) return !IsRated();
    Show();
    return true;
}

// Reads neither the counter nor the saved moment, so the level alone decides: with a remote value
// of 5, level 4 returns false and level 5 goes on.
bool PanelRating::ShowIfSatisfiedCondition(int64_t level, bool isShowImmediate) {
    if (level < RemoteConfigControl::GetLong(EnumRemoteVarible::level_show_rate, 0)) return false;
    SetIsCallShowRate(true);
    if (IsRated() || !isShowImmediate) return !IsRated();
    Show();
    return true;
}

void PanelRating::Show(Callback callback) {
    // Routines from an earlier showing are stopped before the reset below, or a leftover one could
    // paint stars gold again or close the newly opened panel.
    StopCoroutine(_starRoutine);
    StopCoroutine(_rateRoutine);
    _isReviewing = false;
    UIPanelBase::Show(std::move(callback));
    // Counted only on the change from hidden to showing, so a repeated Show is matched by the
    // single decrement in OnDisable or OnDestroy.
    if (!_isShowing) ++g_showing;
    _isShowing = true;
    _rateCount = 0;
    _gold.fill(false);
    for (auto& star : _btnArray) {
        if (engine::Image* image = star.Get()) image->SetSprite(_silverStar);
    }
    if (engine::Button* rate = _btnRate.Get()) rate->SetInteractable(false);
    if (engine::GameObject* step = _step1.Get()) step->SetActive(true);
    if (engine::GameObject* step = _step2.Get()) step->SetActive(false);
    // The panel covers whatever native advert lies under it.
    NativeAdsUI::OnActiveNativeAds.Raise(false);
    engine::Log::Info("PanelRating shown");
    OnShown.Raise();
}

bool PanelRating::IsShowing() const {
    return _isShowing && GetGameObject()->ActiveInHierarchy();
}
bool PanelRating::IsAnyShowing() {
    return g_showing > 0;
}

// Read from the second step's own active state, not from a stored number; a missing second step
// therefore reports 1.
int PanelRating::Step() const {
    if (engine::GameObject* step = _step2.Get(); step && step->ActiveSelf()) return 2;
    return 1;
}

int PanelRating::GoldStars() const {
    int count = 0;
    for (bool gold : _gold) count += gold ? 1 : 0;
    return count;
}

bool PanelRating::IsRateClickable() const {
    engine::Button* rate = _btnRate.Get();
    return rate && rate->Interactable();
}

void PanelRating::OnChooseStar(int star) {
    if (star < 0 || star >= kStarCount) {
        engine::Log::Error("PanelRating: no star {} (0 to {})", star, kStarCount - 1);
        return;
    }
    // The panel is closing on its way to the store; a late tap changes nothing.
    if (_isReviewing) return;
    // Zero-based: index 2 means three stars.
    _rateCount = star;
    // A new choice repaints from the start: two routines painting at once left stale stars
    // and, for two five-star taps, asked the store twice.
    StopCoroutine(_starRoutine);
    _starRoutine = StartCoroutine(IE_ChooseStar(star));
}

// Clears all stars, then lights them up to and including the chosen index with a pause after each.
// Index 2 lights stars 0, 1 and 2, and Rate becomes clickable after three waits of 0.1 s, about
// 0.3 s in all.
engine::Routine PanelRating::IE_ChooseStar(int star) {
    for (int i = 0; i < kStarCount; ++i) {
        _gold[i] = false;
        if (engine::Image* image = _btnArray[i].Get()) image->SetSprite(_silverStar);
    }
    for (int i = 0; i <= star; ++i) {
        _gold[i] = true;
        if (engine::Image* image = _btnArray[i].Get()) image->SetSprite(_goldStar);
        co_await engine::WaitForSeconds(kStarStepSeconds);
    }
    if (engine::Button* rate = _btnRate.Get()) rate->SetInteractable(true);
    if (_isForceRateWhenSelect5Star && star == kFiveStars) {
        StartRate(kFiveStars);
        SetIsRated(true);
    }
}

// Takes the index directly, without painting stars or saving the rated mark itself. With five
// stars the mark is saved when IE_Rate closes the panel; with fewer it waits for a later button.
void PanelRating::RateForUs(int rateCount) {
    if (rateCount < 0 || rateCount >= kStarCount) {
        engine::Log::Error("PanelRating: cannot rate with star index {}", rateCount);
        return;
    }
    _rateCount = rateCount;
    StartRate(rateCount);
}

void PanelRating::StartRate(int rateCount) {
    // One review per answer: Rate pressed again while the store is being asked is ignored.
    if (_isReviewing) {
        engine::Log::Info("PanelRating: a review is already on its way");
        return;
    }
    // Replaces an earlier rate routine, so one handle is enough for OnDisable to stop the current
    // one.
    StopCoroutine(_rateRoutine);
    _rateRoutine = StartCoroutine(IE_Rate(rateCount));
}

// Below index 4 it only swaps the steps and ends, leaving the reviewing flag unset so that the
// panel still takes input. Index 4 goes to the store and closes the panel afterwards.
engine::Routine PanelRating::IE_Rate(int rateCount) {
    if (rateCount < kFiveStars) {
        if (engine::GameObject* step = _step1.Get()) step->SetActive(false);
        if (engine::GameObject* step = _step2.Get()) step->SetActive(true);
        co_return;
    }
    // Set before the store is asked, so that a tap or a second rate request during the wait is
    // turned away.
    _isReviewing = true;
    StopCoroutine(_starRoutine);
    InAppReview::StartRequestReview();
    // For index 4 this is 4 × 0.1 + 0.5 = 0.9 s. The wait is fixed: the panel closes after it
    // whatever the store has answered by then.
    co_await engine::WaitForSeconds(static_cast<float>(rateCount) * kStarStepSeconds + 0.5f);
    CloseFor(true);
}

// Rates with the last chosen index and saves the rated mark for any number of stars, not just
// five.
void PanelRating::OnClickRate() {
    UIHelper::SingleInteractUIWithEffect([this] {
        if (_isReviewing) return;
        StartRate(_rateCount);
        SetIsRated(true);
    });
}

void PanelRating::OnClickLater() {
    // Nothing saved: the game-end count never offers the prompt again anyway.
    UIHelper::SingleInteractUIWithEffect([this] { CloseFor(false); });
}

void PanelRating::OnClickNever() {
    UIHelper::SingleInteractUIWithEffect([this] { CloseFor(true); });
}

void PanelRating::OnClickNoThanks() {
    UIHelper::SingleInteractUIWithEffect([this] { CloseFor(true); });
}

void PanelRating::OnClickGiveFeedback() {
    UIHelper::SingleInteractUIWithEffect([this] {
        engine::Log::Info("PanelRating: feedback offered for {} stars", _rateCount + 1);
        CloseFor(true);
    });
}

// The answer is saved before the showing check, so it is kept even when the panel is already
// closed; only the hiding is skipped then.
void PanelRating::CloseFor(bool rated) {
    if (rated) SetIsRated(true);
    if (!_isShowing) return;
    Hide();
}

// Clean-up sits here rather than in CloseFor, so it also runs when the panel is disabled by some
// other route.
void PanelRating::OnDisable() {
    StopCoroutine(_starRoutine);
    StopCoroutine(_rateRoutine);
    _isReviewing = false;
    if (_isShowing) --g_showing;
    _isShowing = false;
    // The connectivity gate still covers the adverts: it gives them back when it goes.
    if (!PanelNoInternet::IsGateUp()) NativeAdsUI::OnActiveNativeAds.Raise(true);
}

// If OnDisable has already run, the flag is false and the shared count is not lowered a second
// time.
void PanelRating::OnDestroy() {
    if (_isShowing) --g_showing;
    _isShowing = false;
}
