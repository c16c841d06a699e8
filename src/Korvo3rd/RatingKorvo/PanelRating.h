// The rating prompt: counts game ends and asks for stars once, at the third counted end of
// the installation. Reaching that moment also opens the interstitial gate (IsCallShowRate).
// Two steps: the stars (five go to the store's review, fewer lead on to Rate), then, for one
// to four stars, an invitation to give feedback.
#pragma once

#include <array>
#include <cstdint>

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Sprite.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class PanelRating : public UIPanelBase {
public:
    static constexpr int kStarCount = 5;
    /// Scaled seconds between two stars lighting up.
    static constexpr float kStarStepSeconds = 0.1f;
    /// The five-star index: the only choice that goes to the store's review.
    static constexpr int kFiveStars = 4;

    /// Editor fields. Any may be missing (a test scene): the panel still counts and decides.
    struct Parts {
        engine::GameObject* Step1 = nullptr;
        engine::GameObject* Step2 = nullptr;
        std::array<engine::Image*, kStarCount> Stars{};
        engine::Sprite GoldStar;
        engine::Sprite SilverStar;
        engine::Button* Rate = nullptr;
        engine::Button* Later = nullptr;
        engine::Button* Never = nullptr;
        engine::Button* NoThanks = nullptr;
        engine::Button* GiveFeedback = nullptr;
    };
    void Configure(const Parts& parts);

    /// The prompt's moment has come (saved); no interstitial is shown before it.
    static bool IsCallShowRate();
    static void SetIsCallShowRate(bool value);
    bool IsRated() const;
    void SetIsRated(bool value);
    static int CallRateCount();

    /// Counts one game end and may open the panel; true when it opened, or when the moment
    /// has come without opening it and the player has not rated.
    bool ShowIfSatisfiedCondition(bool isShowImmediate);
    /// The level-based variant: the moment comes at the remote level_show_rate.
    bool ShowIfSatisfiedCondition(int64_t level, bool isShowImmediate);

    /// Shows the star step, every star silver and Rate not yet clickable.
    void Show(Callback callback = {}) override;
    using UIPanelBase::Show;
    bool IsShowing() const;
    /// A rating panel of this run is on screen (native adverts under it are covered).
    static bool IsAnyShowing();

    /// A star button (0 = one star): paints the stars one by one; five stars rate at once.
    void OnChooseStar(int star);
    /// Rate with a star index: the feedback step for one to four, the store review for five.
    /// Ignored while a review is already running.
    void RateForUs(int rateCount);

    // Button handlers.
    void OnClickRate();
    void OnClickLater();
    void OnClickNever();
    void OnClickNoThanks();
    void OnClickGiveFeedback();

    // What the panel shows now, for the console and tests.
    int RateCount() const { return _rateCount; }
    int Step() const;
    int GoldStars() const;
    bool IsRateClickable() const;
    bool IsReviewRunning() const { return _isReviewing; }

    /// Raised when the panel opens.
    static inline engine::Event<> OnShown;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine IE_ChooseStar(int star);
    engine::Routine IE_Rate(int rateCount);
    void StartRate(int rateCount);
    void CloseFor(bool rated);

    bool _isForceRateWhenSelect5Star = true;
    engine::Ref<engine::GameObject> _step1;
    engine::Ref<engine::GameObject> _step2;
    std::array<engine::Ref<engine::Image>, kStarCount> _btnArray;
    engine::Sprite _goldStar;
    engine::Sprite _silverStar;
    engine::Ref<engine::Button> _btnRate;
    engine::Ref<engine::Button> _btnLater;
    engine::Ref<engine::Button> _btnNever;
    engine::Ref<engine::Button> _btnNoThanks;
    engine::Ref<engine::Button> _btnGiveFeedback;

    int _rateCount = 0;
    bool _isShowing = false;
    bool _isReviewing = false;
    std::array<bool, kStarCount> _gold{};
    engine::RoutineHandle _starRoutine;
    engine::RoutineHandle _rateRoutine;
};
