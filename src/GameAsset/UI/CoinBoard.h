// A coin counter of the interface (home screen, result panels). It writes the balance into
// its label when enabled and, whenever the balance changes, counts from the previous value
// to the new one over one second of real time, so a reward is seen adding up even while
// the game is paused. content::BuildCoinBoard makes one with its icon and label.
#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"

namespace engine {
class Text;
}

class CoinBoard : public engine::Component {
public:
    /// Seconds of unscaled time one count takes.
    static constexpr float CountDuration = 1.0f;

    /// Plain decimal below 1,000,000; from there the thousands followed by "K" (1234K).
    static std::string FormatCoin(int coin);

    /// Editor field: the label the balance is written into.
    void SetCoinTxt(engine::Text* label);
    engine::Text* CoinTxt() const { return _coinTxt.Get(); }

    /// The text shown now.
    const std::string& Text() const { return _text; }
    bool IsCounting() const { return _tweener.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateCoin(int prevVal, int curVal);
    void Show(int coin);

    engine::Ref<engine::Text> _coinTxt;
    // The running count; killing it leaves the label where it was.
    engine::Tween _tweener;
    std::string _text;
};
