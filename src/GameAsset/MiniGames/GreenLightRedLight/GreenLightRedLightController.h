// The controller of green light, red light: opens the catch window 0.3 s into each red
// light and tags every character it finds moving, spends the shield on the player's first
// detection, wins when the player crosses, loses 2 s after the player is caught, and at the
// end eliminates everyone still on the field.
#pragma once

#include "Engine/Core/Routine.h"
#include "GameAsset/MiniGames/MiniGameController.h"

namespace MiniGame::GreenLightRedLight {

class GreenLightRedLightController : public MiniGameController {
public:
    /// Seconds of a red light during which moving is still forgiven.
    static constexpr float kGraceTime = 0.3f;
    /// Seconds the player cannot be caught once the shield has been spent.
    static constexpr float kShieldProtectTime = 0.5f;
    /// Seconds between the player's elimination and the loss.
    static constexpr float kLoseDelay = 2.0f;

    /// Arms the shield: the player's next detection is forgiven.
    void ActiveShield();
    void DisablePlayerProtect();

    bool EliminateModeEnable() const { return _eliminateModeEnable; }
    bool PlayerShieldEnable() const { return _playerShieldEnable; }
    bool IsPlayerProtected() const { return _isPlayerProtected; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnGameOver() override;

private:
    void OnRedLightShow();
    void OnGreenLightShow(float time);
    void OnPlayerEliminate(PlayerBase* character);
    void OnPlayerFinishChallenge(PlayerBase* character);
    void CatchMovingCharacters();

    bool _eliminateModeEnable = false;
    bool _playerShieldEnable = false;
    bool _isPlayerProtected = false;
    engine::RoutineHandle _graceRoutine;
};

}  // namespace MiniGame::GreenLightRedLight
