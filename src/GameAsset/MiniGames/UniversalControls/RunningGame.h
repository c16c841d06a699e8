// Finds the mini-game controller a character or panel belongs to, for the start trigger and
// the rules that ask whether play has begun.
#pragma once

class MiniGameController;

namespace engine {
class Component;
}

class RunningGame {
public:
    /// The controller on the nearest ancestor of the component's object (its own game
    /// instance), else the one GamePlayManager runs; null when there is neither.
    static MiniGameController* Of(const engine::Component* from);
};
