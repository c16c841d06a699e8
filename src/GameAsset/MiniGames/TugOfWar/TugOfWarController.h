// The controller of tug of war: the rope's speed, which every tap raises and the rival team
// wears down by 1 unit/s every second, moves the battle object (rope, marker and both teams)
// along its own x axis; time-up goes to the side the rope has moved toward (exactly 0 loses),
// and at the end the play rope gives way to the real one that the losing anchor drags down.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/MiniGameController.h"

namespace MiniGame::TugOfWar {

class TugOfWarController : public MiniGameController {
public:
    /// Share of the pulling strength one tap adds to the rope's speed.
    static constexpr float kTapForce = 0.5f;
    /// What the energy drink multiplies the pulling strength by.
    static constexpr float kEnergyDrinkBoost = 1.5f;
    /// The rival team's pull: the rope's speed falls by this much per second, down to this
    /// drift toward the player's losing side.
    static constexpr float kOpposingPull = 1.0f;

    /// The moving object that carries the rope; its local x is the rope's displacement.
    engine::GameObject* Battle() const { return _battle.Get(); }
    /// The rope's speed along the battle's x axis, units per second; positive toward the win.
    float Direction() const { return _direction; }
    /// The player's pulling strength and the upper bound of the rope's speed.
    float PowerMultiply() const { return _powerMultiply; }
    /// How far the rope has moved toward the player's winning side; 0 without a battle object.
    float Displacement() const;

    /// One tap's pull: the speed rises by a share of the strength, never past the strength.
    void AddPullForce();
    /// The energy drink: every later tap, and the speed cap, 1.5 times stronger.
    void UseEnergyDrink();
    /// Clamps the speed to [-1, strength].
    void ValidateForce();

    // Editor fields.
    void SetBattle(engine::GameObject* battle) { _battle = battle; }
    void SetRopes(engine::GameObject* real, engine::GameObject* fake) {
        _ropeReal = real;
        _ropeFake = fake;
    }

protected:
    void OnUpdate() override;
    void Timeup() override;
    void OnGameOver() override;

private:
    engine::Ref<engine::GameObject> _battle;
    engine::Ref<engine::GameObject> _ropeReal;
    engine::Ref<engine::GameObject> _ropeFake;
    float _direction = 0.0f;
    float _powerMultiply = 1.0f;
};

}  // namespace MiniGame::TugOfWar
