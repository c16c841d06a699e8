#include "MyLib/UI/UIBlockRaycast/UIBlockRaycast.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "MyLib/Util/EventManager.h"

void UIBlockRaycast::SetBlockRaycast(engine::GameObject* blocker) { _blockRaycast = blocker; }

void UIBlockRaycast::Awake() {
    // The role is held for the run; a runtime that has ended (tests open several in one
    // process) takes its instance with it, and then a new one may claim the role.
    if (_isExist && _instance) {
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    _isExist = true;
    _instance = this;
    _claimed = true;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void UIBlockRaycast::OnEnable() {
    // A copy on its way out must not answer the event beside the real one.
    if (!_claimed) return;
    Global::EventManager::BlockUIRaycast.Subscribe(this, [this](bool block) { OnBlockUIRaycast(block); });
}

void UIBlockRaycast::OnDisable() { Global::EventManager::BlockUIRaycast.Unsubscribe(this); }

void UIBlockRaycast::OnBlockUIRaycast(bool block) {
    engine::GameObject* blocker = _blockRaycast.Get();
    if (!blocker) {
        engine::Log::Warning("UIBlockRaycast on '{}': no blocker element to {}", GetGameObject()->Name(),
                             block ? "show" : "hide");
        return;
    }
    blocker->SetActive(block);
}
