// Plays the glass bridge as a person does: taps to start, tries to remember the path that
// glows in the preview (forgetting more steps at low skill), jumps onto a panel it knows to
// hold (lit, remembered, the whole one beside a shattered one, or one someone stood on), and
// at a step it does not know spends the X-ray if it has noticed the button, else guesses.
// At low skill it now and then taps the wrong side.
#pragma once

#include <vector>

#include "GameAsset/MiniGames/AutoPlay/AutoPlayer.h"

namespace MiniGame::Hopscotch {

class HopscotchAutoPlayer final : public MiniGame::AutoPlayer {
public:
    explicit HopscotchAutoPlayer(float skill) : AutoPlayer(skill) {}

protected:
    void Decide(MiniGameController& game) override;

private:
    enum class Side { Unknown, Left, Right };

    bool _decidedNotice = false;
    bool _noticesXRay = false;
    bool _tapDue = false;
    bool _waitingButtons = false;
    double _actAt = 0.0;
    std::vector<Side> _remembered;  // per step, from the preview
    std::vector<bool> _looked;      // the preview of the step has been seen
};

}  // namespace MiniGame::Hopscotch
