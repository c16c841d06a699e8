// A multicast event: listeners subscribe with an owner and unsubscribe by owner.
// Raising with no listeners does nothing. A listener removed during a raise is not called
// afterwards; one added during a raise is first called on the next raise.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Engine/Core/Function.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Callback = Function<void(Args...)>;

    /// Adds a listener; several listeners may share an owner.
    void Subscribe(const void* owner, Callback callback) {
        // During a raise the list must not grow: that would move the listener that is running.
        auto& target = _raiseDepth > 0 ? _pending : _listeners;
        target.push_back({owner, std::move(callback), true});
    }

    /// Removes every listener of the owner.
    void Unsubscribe(const void* owner) {
        for (auto* list : {&_listeners, &_pending}) {
            for (auto& listener : *list) {
                if (listener.Owner == owner) listener.Alive = false;
            }
        }
        _dirty = true;
        if (_raiseDepth == 0) Compact();
    }

    void UnsubscribeAll() {
        for (auto& listener : _listeners) listener.Alive = false;
        for (auto& listener : _pending) listener.Alive = false;
        _dirty = true;
        if (_raiseDepth == 0) Compact();
    }

    void Raise(Args... args) {
        const size_t count = _listeners.size();
        if (count == 0) return;
        ++_raiseDepth;
        for (size_t i = 0; i < count; ++i) {
            if (!_listeners[i].Alive) continue;
            _listeners[i].Fn(args...);
        }
        --_raiseDepth;
        if (_raiseDepth == 0) {
            if (!_pending.empty()) {
                for (auto& listener : _pending) _listeners.push_back(std::move(listener));
                _pending.clear();
            }
            if (_dirty) Compact();
        }
    }

    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    bool HasListeners() const { return ListenerCount() > 0; }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto* list : {&_listeners, &_pending}) {
            for (const auto& listener : *list) n += listener.Alive ? 1 : 0;
        }
        return n;
    }

    bool IsSubscribed(const void* owner) const {
        for (const auto* list : {&_listeners, &_pending}) {
            for (const auto& listener : *list) {
                if (listener.Alive && listener.Owner == owner) return true;
            }
        }
        return false;
    }

private:
    struct Listener {
        const void* Owner;
        Callback Fn;
        bool Alive;
    };

    void Compact() {
        std::erase_if(_listeners, [](const Listener& l) { return !l.Alive; });
        _dirty = false;
    }

    std::vector<Listener> _listeners;
    std::vector<Listener> _pending;  // subscribed during a raise; joins when it ends
    int _raiseDepth = 0;
    bool _dirty = false;
};

/// Unsubscribes its owner from one event when it goes out of scope.
template <typename... Args>
class Subscription {
public:
    Subscription() = default;
    Subscription(Event<Args...>& event, typename Event<Args...>::Callback callback) : _event(&event) {
        _event->Subscribe(this, std::move(callback));
    }
    ~Subscription() { Reset(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    void Reset() {
        if (_event) _event->Unsubscribe(this);
        _event = nullptr;
    }

private:
    Event<Args...>* _event = nullptr;
};

}  // namespace engine
