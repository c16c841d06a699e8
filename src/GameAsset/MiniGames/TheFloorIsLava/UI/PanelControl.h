// The floor-is-lava control panel: the jump button, whose first press also starts the game
// (as the first touch of the stick does), the support button that lays the bridges once per
// game, and the how-to-play hint shown until the start. B on the keyboard is the support
// button; space, before the start, starts the game as the jump button does.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace MiniGame::TheFloorIsLava {

class PanelControl : public UIPanelBase {
public:
    /// Jump button handler: starts the game while the hint shows, then jumps.
    void OnClickJump();
    /// Support button handler: lays the bridges and hides the jump markers, once.
    void OnClickSupportButton();

    bool SupportUsed() const;

    // Editor fields.
    void SetSupportBt(engine::Button* button) { _supportBt = button; }
    void SetTutorial(engine::GameObject* tutorial) { _tutorial = tutorial; }
    engine::GameObject* Tutorial() const { return _tutorial.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool TutorialShown() const;

    engine::Ref<engine::Button> _supportBt;
    engine::Ref<engine::GameObject> _tutorial;
};

}  // namespace MiniGame::TheFloorIsLava
