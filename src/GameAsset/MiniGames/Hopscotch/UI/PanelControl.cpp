/*
 * Connects taps and keys to the bridge and the player. TapToStart sets the bridge up and shows the
 * hint; OnGameStart swaps the hint for the jump buttons and enables the X-ray. A jump hides the
 * buttons until OnPlayerFinishJump shows them again, and OnGameOver hides them and disables the
 * X-ray. Keys call the same handlers as the buttons, so the checks inside those handlers cover
 * both.
 */
#include "GameAsset/MiniGames/Hopscotch/UI/PanelControl.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/Hopscotch/EventManager.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/MiniGames/Hopscotch/PlayerController.h"
#include "MyLib/Util/UIHelper.h"

namespace MiniGame::Hopscotch {

using engine::Input;
using engine::KeyCode;

void PanelControl::Awake() {
    ShowContent(false);
    // Before the bridge is set up every panel still counts as safe on the left, so an X-ray
    // then would light a false path and spend the button: it waits for the start.
    SetXRayInteractable(false);
}

void PanelControl::OnEnable() {
    MiniGame::EventManager::OnGameStart.Subscribe(this, [this] {
        if (engine::GameObject* hint = _previewHint.Get()) hint->SetActive(false);
        ShowContent(true);
        // A spent X-ray stays disabled even if the start is announced again.
        SetXRayInteractable(!_xRayUsed);
    });
    EventManager::OnPlayerFinishJump.Subscribe(this, [this] { ShowContent(true); });
    MiniGame::EventManager::OnGameOver.Subscribe(this, [this] {
        ShowContent(false);
        SetXRayInteractable(false);
    });
}

// The handlers capture this, so each subscription made in OnEnable is taken back here; one left
// behind could call into a panel that is gone.
void PanelControl::OnDisable() {
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
    EventManager::OnPlayerFinishJump.Unsubscribe(this);
    MiniGame::EventManager::OnGameOver.Unsubscribe(this);
}

bool PanelControl::WaitingForTap() const {
    const engine::GameObject* overlay = _tapToStart.Get();
    // Without an overlay this is false even before the start, although TapToStart would still
    // work.
    return !_started && overlay && overlay->ActiveSelf();
}

bool PanelControl::ContentShown() const {
    const engine::GameObject* content = _content.Get();
    return content && content->ActiveSelf();
}

bool PanelControl::XRayAvailable() const {
    const HopscotchController* game = HopscotchController::Of(this);
    return !_xRayUsed && game && game->IsGameStart() && !game->IsGameOver();
}

void PanelControl::ShowContent(bool show) {
    if (engine::GameObject* content = _content.Get()) content->SetActive(show);
}

void PanelControl::SetXRayInteractable(bool interactable) {
    if (engine::Button* button = _btXRay.Get()) button->SetInteractable(interactable);
}

void PanelControl::TapToStart() {
    engine::GameObject* overlay = _tapToStart.Get();
    // A missing overlay does not prevent the start, but one that exists and is hidden does.
    if (_started || (overlay && !overlay->ActiveSelf())) return;
    HopscotchController* game = HopscotchController::Of(this);
    BridgeController* bridge = game ? game->Bridge() : nullptr;
    if (!bridge) {
        engine::Log::Error("PanelControl: tap to start found no glass bridge to set up");
        return;
    }
    // Set only once a bridge is found, so a tap that failed can be repeated, while a tap after a
    // successful one returns early and never sets the bridge up twice.
    _started = true;
    bridge->SetupBridge();
    if (overlay) overlay->SetActive(false);
    if (engine::GameObject* hint = _previewHint.Get()) hint->SetActive(true);
}

void PanelControl::OnClickJumpLeft() {
    OnJump(true);
}

void PanelControl::OnClickJumpRight() {
    OnJump(false);
}

void PanelControl::OnJump(bool left) {
    UIHelper::SingleInteractUI([this, left] {
        // The buttons are only there between two jumps; a key pressed meanwhile does nothing.
        if (!ContentShown()) return;
        HopscotchController* game = HopscotchController::Of(this);
        // The controller knows its player only by the base type; the cast gives null for any other
        // kind of player, which ends in the error below.
        auto* player = game ? dynamic_cast<PlayerController*>(game->Player()) : nullptr;
        if (!player) {
            engine::Log::Error("PanelControl: jump pressed but the game has no glass-bridge player");
            return;
        }
        UIHelper::PlayButtonSFXAndHaptic();
        if (left) {
            player->JumpLeft();
        } else {
            player->JumpRight();
        }
        // The buttons come back with OnPlayerFinishJump, which is raised after the step is counted
        // and the body stands straight, provided steps remain.
        ShowContent(false);
    });
}

void PanelControl::OnClickXRay() {
    UIHelper::SingleInteractUI([this] {
        // Needed besides the button's own state, because the X key comes here without passing
        // through the button.
        if (!XRayAvailable()) return;
        HopscotchController* game = HopscotchController::Of(this);
        BridgeController* bridge = game ? game->Bridge() : nullptr;
        if (!bridge) return;
        UIHelper::PlayButtonSFXAndHaptic();
        // Spent only after the bridge is found, so a press without one costs nothing.
        _xRayUsed = true;
        SetXRayInteractable(false);
        bridge->HighLightPath();
    });
}

void PanelControl::Update() {
    // Keys act only while the game's clock runs: a paused game takes no jumps.
    if (engine::Time::TimeScale() <= 0.0f) return;
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) TapToStart();
    if (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::A)) OnClickJumpLeft();
    if (Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::D)) OnClickJumpRight();
    if (Input::GetKeyDown(KeyCode::X)) OnClickXRay();
}

}  // namespace MiniGame::Hopscotch
