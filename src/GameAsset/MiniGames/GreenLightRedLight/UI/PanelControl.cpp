/*
 * Turns a tap on the shield button into one ActiveShield call on the running controller, and hides
 * the joystick panel when the game-over event comes. The event subscription is keyed by this panel
 * and lasts from OnEnable to OnDisable. The tap handler runs through UIHelper::SingleInteractUI
 * and keeps its once-only rule in _shieldTaken.
 */
#include "GameAsset/MiniGames/GreenLightRedLight/UI/PanelControl.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightRedLightController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversal3rdPersonControl.h"
#include "MyLib/Util/UIHelper.h"

namespace MiniGame::GreenLightRedLight {

void PanelControl::OnEnable() {
    MiniGame::EventManager::OnGameOver.Subscribe(this, [] {
        if (MiniGameUIManager* ui = MiniGameUIManager::Instance()) ui->Hide<PanelUniversal3rdPersonControl>();
    });
}

void PanelControl::OnDisable() {
    MiniGame::EventManager::OnGameOver.Unsubscribe(this);
}

void PanelControl::OnClickShield() {
    UIHelper::SingleInteractUI([this] {
        // One shield a game: a second tap (or a stale binding) finds it already taken.
        if (_shieldTaken) return;
        UIHelper::PlayButtonSFXAndHaptic();
        GreenLightRedLightController* controller = RunningGame::As<GreenLightRedLightController>(this);
        if (!controller) {
            engine::Log::Error("PanelControl: shield pressed but no green light, red light game is running");
            return;
        }
        // Set only after the controller was found, so a press with no matching game leaves the
        // shield still to be taken. It is set before ActiveShield, so a press arriving during that
        // call would already return at the check above.
        _shieldTaken = true;
        if (engine::GameObject* button = _buttonShield.Get()) button->SetActive(false);
        controller->ActiveShield();
    });
}

}  // namespace MiniGame::GreenLightRedLight
