#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelControl.h"

#include "Engine/Core/Input.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/EventManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/Honeycomb.h"
#include "GameAsset/MiniGames/SugarHoneycomb/SugarHoneycombController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"

namespace MiniGame::SugarHoneycomb {

void PanelControl::OnEnable() {
    EventManager::OnActiveStep.Subscribe(this, [this](int step) { OnActiveStep(step); });
    MiniGame::EventManager::OnGameOver.Subscribe(this, [this] { Hide(); });
}

void PanelControl::OnDisable() {
    EventManager::OnActiveStep.Unsubscribe(this);
    MiniGame::EventManager::OnGameOver.Unsubscribe(this);
}

bool PanelControl::Showing(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

void PanelControl::Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

void PanelControl::OnActiveStep(int step) {
    _currentStep = step;
    if (step == 1) {
        Show(_step1, true);
    } else if (step == 2) {
        Show(_step1, false);
        Show(_step2, true);
    }
}

Honeycomb* PanelControl::RunningCandy() const {
    auto* controller = RunningGame::As<SugarHoneycombController>(this);
    return controller ? controller->Honeycomb() : nullptr;
}

void PanelControl::Update() {
    // Keys reach the panel even under the pause panel, which a finger cannot get past: there
    // only letting go counts, so a needle held into the pause is not left cutting after it.
    auto* controller = RunningGame::As<SugarHoneycombController>(this);
    if (controller && controller->GamePaused()) {
        if (engine::Input::GetKeyUp(engine::KeyCode::Space)) Step1OnPointerUp();
        return;
    }
    // The keyboard's space bar is the same finger as the on-screen controls.
    if (_currentStep == 1) {
        if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Step1OnPointerDown();
        if (engine::Input::GetKeyUp(engine::KeyCode::Space)) Step1OnPointerUp();
    } else if (_currentStep == 2 && engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        Step2OnPointerDown();
    }
}

void PanelControl::Step1OnPointerDown() {
    // The control can show before a shape is chosen: with no candy there is nothing to cut.
    Honeycomb* candy = RunningCandy();
    if (!candy) return;
    if (Showing(_step1)) Show(_step1Tut, false);
    candy->DrawShape();
}

void PanelControl::Step1OnPointerUp() {
    if (Honeycomb* candy = RunningCandy()) candy->StopDrawShape();
}

void PanelControl::Step2OnPointerDown() {
    if (_isStepCoolDown) return;
    Honeycomb* candy = RunningCandy();
    ForceBar* bar = _forceBar.Get();
    if (!candy || !bar) return;
    if (Showing(_step2Tut)) Show(_step2Tut, false);
    _isStepCoolDown = true;
    // Scheduled first: the tap may end the game, which hides this panel.
    engine::Ref<ForceBar> barRef = bar;
    Invoke(
        [this, barRef] {
            _isStepCoolDown = false;
            if (ForceBar* b = barRef.Get()) b->ResetBar();
        },
        kStepCoolDown);
    candy->BreakCandy(bar->GetForce());
}

}  // namespace MiniGame::SugarHoneycomb
