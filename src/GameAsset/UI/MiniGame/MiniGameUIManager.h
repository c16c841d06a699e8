// The running mini-game's own panels (controls, info, shape selection), keyed by type like
// the scene's UIManager, but created and destroyed with the mini-game instance; the newest
// instance is the one Instance() reaches.
#pragma once

#include "MyLib/UI/UIManager/UIManager.h"

class MiniGameUIManager : public Singleton<MiniGameUIManager> {
public:
    template <typename T>
    void Show(UIPanelBase::Callback callBack = {}) { _registry.Show<T>(std::move(callBack)); }
    template <typename T>
    void Hide(UIPanelBase::Callback callBack = {}) { _registry.Hide<T>(std::move(callBack)); }
    /// The registered panel of class T; null (with a warning) when none was registered.
    template <typename T>
    T* Get() const { return _registry.Get<T>(); }
    const std::vector<engine::Ref<UIPanelBase>>& Panels() const { return _registry.Panels(); }

protected:
    void OnAwake() override { _registry.Collect(GetGameObject()); }

private:
    // This registry's hide warning has no blank before "not register".
    PanelRegistry _registry{"not register"};
};
