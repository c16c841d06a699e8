#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace MiniGame::TugOfWar {

float TugOfWarController::Displacement() const {
    const engine::GameObject* battle = _battle.Get();
    return battle ? battle->GetTransform().LocalPosition().x : 0.0f;
}

void TugOfWarController::AddPullForce() {
    _direction += _powerMultiply * kTapForce;
    // A burst of taps inside one frame must not bank speed beyond the cap.
    ValidateForce();
}

void TugOfWarController::UseEnergyDrink() {
    _powerMultiply *= kEnergyDrinkBoost;
}

void TugOfWarController::ValidateForce() {
    _direction = std::clamp(_direction, -kOpposingPull, _powerMultiply);
}

void TugOfWarController::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    _direction = std::clamp(_direction - kOpposingPull * dt, -kOpposingPull, _powerMultiply);
    if (engine::GameObject* battle = _battle.Get()) {
        engine::Transform& t = battle->GetTransform();
        t.Translate(t.TransformDirection({1.0f, 0.0f, 0.0f}) * (dt * _direction));
    }
}

void TugOfWarController::Timeup() {
    // A rope that has not moved at all is the rival team's.
    if (Displacement() > 0.0f) {
        GameWin();
    } else {
        GameLose();
    }
}

void TugOfWarController::OnGameOver() {
    MiniGameController::OnGameOver();
    if (engine::GameObject* fake = _ropeFake.Get()) fake->SetActive(false);
    if (engine::GameObject* real = _ropeReal.Get()) real->SetActive(true);
}

}  // namespace MiniGame::TugOfWar
