// The app-wide touch blocker: one instance, kept across scene loads, shows its full-screen
// element (which swallows every touch on the interface) while Global::EventManager's
// BlockUIRaycast says so. A later copy removes itself.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace engine {
class GameObject;
}

class UIBlockRaycast : public engine::Component {
public:
    /// Editor field: the full-screen element shown while touches are blocked.
    void SetBlockRaycast(engine::GameObject* blocker);
    engine::GameObject* BlockRaycast() const { return _blockRaycast.Get(); }
    /// True once an instance has claimed the role (never cleared).
    static bool IsExist() { return _isExist; }

    void OnBlockUIRaycast(bool block);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline bool _isExist = false;
    static inline engine::Ref<UIBlockRaycast> _instance;
    engine::Ref<engine::GameObject> _blockRaycast;
    bool _claimed = false;
};
