/*
 * Starts the mini-game on the player's first input and passes space on as a jump. Awake arms the
 * start, then either a press on the trigger area or a steering key polled in Update leads to
 * OnFirstPress, which disarms before it starts the game. Jumping is left to the derived panel
 * through OnClickJump.
 */
#include "GameAsset/UI/MiniGame/PanelUniversalControlBase.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Joystick.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/UniversalControls/DesktopSteering.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"

void PanelUniversalControlBase::SetJoystick(engine::Joystick* joystick) {
    _joystick = joystick;
}
void PanelUniversalControlBase::SetJoyStickTrigger(engine::Joystick* trigger) {
    _joyStickTrigger = trigger;
}

void PanelUniversalControlBase::Awake() {
    // Must come before the subscription below, which listens on whichever joystick ends up as the
    // trigger.
    if (!_joyStickTrigger) _joyStickTrigger = _joystick;
    _startArmed = true;
    if (engine::Joystick* trigger = _joyStickTrigger.Get()) {
        trigger->OnPointerDownEvent.Subscribe(this,
                                              [this](const engine::PointerEventData&) { OnFirstPress(); });
    } else {
        engine::Log::Warning("{} '{}': no joystick area; only a steering key starts the game", TypeName(),
                             GetGameObject()->Name());
    }
}

void PanelUniversalControlBase::Update() {
    // Keys act only while the game's clock runs: a paused game takes no steering or jumps.
    if (engine::Time::TimeScale() <= 0.0f) return;
    if (_startArmed && DesktopSteering::AnySteeringKeyDown()) OnFirstPress();
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) OnClickJump();
}

void PanelUniversalControlBase::OnFirstPress() {
    if (!_startArmed) return;
    // Disarmed before StartGame, so a press and a key in the same frame start one game. It stays
    // disarmed even when no running game is found.
    _startArmed = false;
    // Later presses only steer.
    if (engine::Joystick* trigger = _joyStickTrigger.Get()) trigger->OnPointerDownEvent.UnsubscribeAll();
    if (MiniGameController* game = RunningGame::Of(this)) {
        game->StartGame();
    } else {
        engine::Log::Error("{} '{}': the first press found no running game to start", TypeName(),
                           GetGameObject()->Name());
    }
}
