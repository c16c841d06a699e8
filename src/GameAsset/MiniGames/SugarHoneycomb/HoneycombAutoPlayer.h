// Plays sugar honeycomb as a person does: picks an unlocked shape on the selection panel,
// holds space until the needle has closed the outline, then watches the line run along
// the force bar and times a tap for when it crosses the green zone. Its timing is off by
// the spread of its reaction times, and now and then, at low skill, it taps at a bad moment.
#pragma once

#include <optional>

#include "GameAsset/MiniGames/AutoPlay/AutoPlayer.h"

namespace MiniGame::SugarHoneycomb {

class HoneycombAutoPlayer final : public MiniGame::AutoPlayer {
public:
    explicit HoneycombAutoPlayer(float skill);

protected:
    void Decide(MiniGameController& game) override;

private:
    void ChooseShape();
    void Break();

    std::optional<double> _chooseAt;     // when the shape will be picked
    std::optional<double> _impatientAt;  // when a careless tap lands
    std::optional<double> _timing;       // seconds early (-) or late (+) of the planned tap
    std::optional<float> _lastLineY;     // the line's height on screen last frame
    double _lastClock = 0.0;
};

}  // namespace MiniGame::SugarHoneycomb
