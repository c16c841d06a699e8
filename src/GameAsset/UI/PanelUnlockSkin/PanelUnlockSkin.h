// Presents a newly unlocked skin: the skin dancing (filmed by the global SkinRenderer) with a
// glow behind it. Registered with the UIManager of both the home and the mini-game scene;
// the win panel and the home screen hide their native advert areas while it is up.
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

class SkinInfo;

class PanelUnlockSkin : public UIPanelBase {
public:
    using UIPanelBase::Show;
    /// Shows the skin dancing, plays the unlock sound and opens the panel.
    void Show(const SkinInfo& skinInfo);

    /// Raised when the panel is enabled and when it is disabled.
    static inline engine::Event<> OnUnlockSkin;
    static inline engine::Event<> OffUnlockSkin;

    // Editor fields.
    void SetLight(engine::GameObject* v) { _light = v; }
    void SetSkin(engine::GameObject* v) { _skin = v; }
    void SetNative(engine::GameObject* v) { _native = v; }
    engine::GameObject* Light() const { return _light.Get(); }
    engine::GameObject* Skin() const { return _skin.Get(); }
    engine::GameObject* Native() const { return _native.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUI();

    engine::Ref<engine::GameObject> _light;
    engine::Ref<engine::GameObject> _skin;
    engine::Ref<engine::GameObject> _native;
};
