// A glass-bridge bot: waits in the queue a little off its mark, and on each order of the bot
// manager jumps one step on: onto the panel left whole when its neighbour has shattered,
// usually onto a panel someone has already stood on, and otherwise on a guess.
#pragma once

#include "GameAsset/MiniGames/Hopscotch/Jumper.h"

namespace MiniGame::Hopscotch {

class BotBehavior : public Jumper {
public:
    static constexpr float kStartOffsetRadius = 0.7f;
    /// Chance of trusting a panel someone has already stood on.
    static constexpr float kTrustProvenChance = 0.9f;

    /// Chooses a panel of the next step and jumps; ignored while safe, dead or already jumping.
    void DoJump();
    /// The choice DoJump makes for the next step (true: left), drawing from the game's random
    /// numbers as DoJump does.
    bool ChoosesLeft() const;

protected:
    void Awake() override;
    void OnFinishChallenge() override;

private:
    void JumpTo(bool left);
};

}  // namespace MiniGame::Hopscotch
