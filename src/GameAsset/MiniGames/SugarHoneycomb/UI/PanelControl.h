// The honeycomb control panel: step 1's hold control (the needle cuts while it is held)
// and step 2's tap control with the force bar, each with its tutorial hint. Space does the
// same on a keyboard: hold it to trace, tap it to break. At game over the panel hides.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/ForceBar.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace MiniGame::SugarHoneycomb {

class Honeycomb;

class PanelControl : public UIPanelBase {
public:
    /// Seconds after a tap of step 2 during which further taps are ignored.
    static constexpr float kStepCoolDown = 1.0f;

    // ---- Editor fields ----
    void SetStep1(engine::GameObject* control, engine::GameObject* tutorial) {
        _step1 = control;
        _step1Tut = tutorial;
    }
    void SetStep2(engine::GameObject* control, engine::GameObject* tutorial) {
        _step2 = control;
        _step2Tut = tutorial;
    }
    void SetForceBar(ForceBar* bar) { _forceBar = bar; }

    /// Bound to pointer down and up on step 1's hold control.
    void Step1OnPointerDown();
    void Step1OnPointerUp();
    /// Bound to pointer down on step 2's tap control.
    void Step2OnPointerDown();

    int CurrentStep() const { return _currentStep; }
    bool IsStepCoolDown() const { return _isStepCoolDown; }
    ForceBar* GetForceBar() const { return _forceBar.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnActiveStep(int step);
    SugarHoneycomb::Honeycomb* RunningCandy() const;
    static bool Showing(const engine::Ref<engine::GameObject>& object);
    static void Show(const engine::Ref<engine::GameObject>& object, bool show);

    int _currentStep = 0;
    bool _isStepCoolDown = false;
    engine::Ref<engine::GameObject> _step1;
    engine::Ref<engine::GameObject> _step1Tut;
    engine::Ref<engine::GameObject> _step2;
    engine::Ref<engine::GameObject> _step2Tut;
    engine::Ref<ForceBar> _forceBar;
};

}  // namespace MiniGame::SugarHoneycomb
