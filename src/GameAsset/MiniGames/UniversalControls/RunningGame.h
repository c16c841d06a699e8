// Finds the mini-game controller a character or panel belongs to, for the start trigger and
// the rules that ask whether play has begun; As<T> gives a game's own controller type.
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
    /// The same controller as T: the one of the component's own game, else the running one;
    /// null when neither is a T.
    template <class T>
    static T* As(const engine::Component* from) {
        if (T* own = OwnAs<T>(from)) return own;
        return dynamic_cast<T*>(Running());
    }

private:
    template <class T>
    static T* OwnAs(const engine::Component* from) {
        return dynamic_cast<T*>(Own(from));
    }
    static MiniGameController* Own(const engine::Component* from);
    static MiniGameController* Running();
};
