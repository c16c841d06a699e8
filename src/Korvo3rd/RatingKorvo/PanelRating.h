// The rating prompt: counts game ends and asks for stars once, at the third counted end of
// the installation. Reaching that moment also opens the interstitial gate (IsCallShowRate).
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

class PanelRating : public engine::Component {
public:
    /// The prompt's moment has come (saved); no interstitial is shown before it.
    static bool IsCallShowRate();
    static void SetIsCallShowRate(bool value);
    bool IsRated() const;
    void SetIsRated(bool value);

    /// Counts one game end and may open the panel; see the header of this file.
    bool ShowIfSatisfiedCondition(bool isShowImmediate);
    /// Puts the star step on screen.
    void Show();
    void Hide();
    bool IsShowing() const { return _isShowing; }
    /// The player chose stars (0 = one star): five go to the store's review flow.
    void RateForUs(int rateCount);

    /// Raised when the panel opens (the UI draws it).
    static inline engine::Event<> OnShown;

protected:
    void OnDisable() override;

private:
    bool _isShowing = false;
    int _rateCount = 0;
};
