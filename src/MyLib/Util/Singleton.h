// Base of every manager component: one reachable instance per class, optionally kept
// across scene loads (later duplicates then destroy themselves).
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

template <typename T>
class Singleton : public engine::Component {
public:
    /// The current instance; null once it has been destroyed.
    static T* Instance() { return _instance.Get(); }

    /// Editor field: keep the instance across single-mode scene loads.
    void SetDontDestroyOnLoad(bool keep) { _dontDestroyOnload = keep; }

protected:
    /// The creation hook: applies the instance rule, then OnAwake. Subclasses that replace
    /// it call Singleton<T>::Awake() first.
    void Awake() override {
        if (_dontDestroyOnload) {
            if (_instance.Get() && _instance.Get() != static_cast<T*>(this)) {
                engine::GameObject::Destroy(GetGameObject());
                _isDuplicate = true;
                return;
            }
            _instance = static_cast<T*>(this);
            engine::GameObject::DontDestroyOnLoad(GetGameObject());
        } else {
            _instance = static_cast<T*>(this);
        }
        OnAwake();
    }

    virtual void OnAwake() {}

    /// True for a persistent duplicate that is about to destroy itself.
    bool IsDuplicate() const { return _isDuplicate; }

    bool _dontDestroyOnload = false;

private:
    static inline engine::Ref<T> _instance;
    bool _isDuplicate = false;
};

