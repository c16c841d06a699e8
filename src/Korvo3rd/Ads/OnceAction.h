// Wraps a continuation so that it runs at most once, however many advert callbacks
// (clicked, then hidden; failed, then closed) try to run it. Copies share the guard.
#pragma once

#include <functional>
#include <memory>

class OnceAction {
public:
    OnceAction() = default;
    explicit OnceAction(std::function<void()> fn) : _state(std::make_shared<State>(State{std::move(fn)})) {}

    /// Runs the continuation if it has not run yet; true when it ran now.
    bool operator()() const {
        if (!_state || _state->Done) return false;
        _state->Done = true;
        auto fn = std::move(_state->Fn);
        if (fn) fn();
        return true;
    }
    bool Pending() const { return _state && !_state->Done; }

private:
    struct State {
        std::function<void()> Fn;
        bool Done = false;
    };
    std::shared_ptr<State> _state;
};
