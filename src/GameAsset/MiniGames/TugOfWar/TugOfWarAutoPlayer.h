// Plays tug of war as a person does: taps the screen at a steady pace of its own (about one
// tap a second at skill 0, two at 0.5, five at 1, with a little jitter on every tap) and, once it
// sees the rope's marker slip toward its own side, takes the energy drink a reaction time
// later (at low skill it may not think of it at all).
#pragma once

#include "GameAsset/MiniGames/AutoPlay/AutoPlayer.h"

namespace MiniGame::TugOfWar {

class TugOfWarAutoPlayer final : public MiniGame::AutoPlayer {
public:
    explicit TugOfWarAutoPlayer(float skill);

    /// The policy's mean taps per second.
    float TapRate() const { return _tapRate; }
    /// The mean taps per second at a skill, before this policy's own spread.
    static float TapRateFor(float skill);

protected:
    void Decide(MiniGameController& game) override;

private:
    double NextInterval() const;

    float _tapRate;
    double _nextTapAt = -1.0;
    double _drinkAt = -1.0;
    bool _drinkTaken = false;
    bool _neverDrinks = false;
};

}  // namespace MiniGame::TugOfWar
