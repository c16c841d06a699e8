/*
 * Turns taps, keys and the drink button into calls on the running tug-of-war controller. Pointer
 * and keyboard input end in the same two handlers, so the game-over check and the one-drink limit
 * hold for both. The controller is found through a cached lookup that is repeated while the cache
 * is empty. Event subscriptions last only while the panel is enabled.
 */
#include "GameAsset/MiniGames/TugOfWar/UI/PanelControl.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/PointerEventArea.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "MyLib/Util/HapticManager.h"
#include "MyLib/Util/UIHelper.h"

namespace MiniGame::TugOfWar {

// Swaps the area without leaving a handler on the old one; passing the same area again still ends
// with one subscription, so a tap pulls once. On a disabled panel the area is only stored, and
// OnEnable subscribes to it later.
void PanelControl::SetTapArea(engine::PointerEventArea* area) {
    if (engine::PointerEventArea* old = _tapArea.Get()) old->OnDown.Unsubscribe(this);
    _tapArea = area;
    if (area && IsActiveAndEnabled()) {
        area->OnDown.Subscribe(this, [this](const engine::PointerEventData&) { OnTapPull(); });
    }
}

// A failed lookup here is reported but not final, as Controller() tries again on the next tap or
// drink.
void PanelControl::Start() {
    _controller = RunningGame::As<TugOfWarController>(this);
    if (!_controller.Get()) {
        engine::Log::Error("PanelControl '{}': no tug-of-war game is running", GetGameObject()->Name());
    }
}

void PanelControl::OnEnable() {
    // A finger coming down pulls at once: fast tapping must not wait for each release.
    if (engine::PointerEventArea* area = _tapArea.Get()) {
        area->OnDown.Subscribe(this, [this](const engine::PointerEventData&) { OnTapPull(); });
    }
    MiniGame::EventManager::OnGameOver.Subscribe(this, [this] {
        if (engine::GameObject* button = _btEnergyDrink.Get()) button->SetActive(false);
    });
}

void PanelControl::OnDisable() {
    if (engine::PointerEventArea* area = _tapArea.Get()) area->OnDown.Unsubscribe(this);
    MiniGame::EventManager::OnGameOver.Unsubscribe(this);
}

void PanelControl::Update() {
    // Keys act only while the game's clock runs: a paused game takes no pulls.
    if (engine::Time::TimeScale() <= 0.0f) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) OnTapPull();
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) OnClickEnergyDrink();
}

TugOfWarController* PanelControl::Controller() {
    if (!_controller.Get()) _controller = RunningGame::As<TugOfWarController>(this);
    return _controller.Get();
}

bool PanelControl::TutorialVisible() const {
    const engine::GameObject* tutorial = _tutorial.Get();
    return tutorial && tutorial->ActiveSelf();
}

// The tap that hides the tutorial and starts the game goes on to pull as well, so it is not
// wasted. With no visible tutorial, a tap only pulls. At strength 1 a tap adds 0.5 to the rope's
// speed, up to 1; after the drink it adds 0.75, up to 1.5.
void PanelControl::OnTapPull() {
    TugOfWarController* controller = Controller();
    if (!controller) {
        engine::Log::Error("PanelControl: a pull tap found no tug-of-war game running");
        return;
    }
    if (controller->IsGameOver()) return;
    if (TutorialVisible()) {
        _tutorial.Get()->SetActive(false);
        controller->StartGame();
    }
    controller->AddPullForce();
    HapticManager::Vibrate(HapticManager::Preset::LightImpact);
}

// The flag, not the hidden button, enforces the limit, because the E key gets here without the
// button. It is set only after the controller and game-over checks, so a press that fails either
// one does not use up the drink.
void PanelControl::OnClickEnergyDrink() {
    UIHelper::SingleInteractUI([this] {
        // One drink a game: without the limit every press would raise the strength again.
        if (_energyDrinkUsed) return;
        TugOfWarController* controller = Controller();
        if (!controller) {
            engine::Log::Error("PanelControl: the energy drink found no tug-of-war game running");
            return;
        }
        if (controller->IsGameOver()) return;
        UIHelper::PlayButtonSFXAndHaptic();
        _energyDrinkUsed = true;
        controller->UseEnergyDrink();
        if (engine::GameObject* button = _btEnergyDrink.Get()) button->SetActive(false);
    });
}

}  // namespace MiniGame::TugOfWar
