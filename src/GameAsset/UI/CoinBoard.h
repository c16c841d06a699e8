// A coin counter of the interface. It shows the balance when enabled and, whenever the
// balance changes, counts from the previous value to the new one over one second of real
// time, so a reward is seen adding up even while the game is paused.
#pragma once

#include "Engine/Core/Component.h"

#include <string>

class CoinBoard : public engine::Component {
public:
    /// Seconds of unscaled time one count takes.
    static constexpr float CountDuration = 1.0f;

    /// Plain decimal below 1,000,000; from there the thousands followed by "K" (1234K).
    static std::string FormatCoin(int coin);

    /// The text the label shows now.
    const std::string& Text() const { return _text; }
    bool IsCounting() const { return _tweener.Running; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// The running count; stopping it leaves the label where it was.
    struct CountTween {
        int From = 0;
        int To = 0;
        float Elapsed = 0.0f;
        bool Running = false;
    };

    void OnUpdateCoin(int prevVal, int curVal);
    void Show(int coin);

    CountTween _tweener;
    std::string _text;
};
