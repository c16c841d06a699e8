// A green-light bot: shuffles a little off its start mark, runs straight up the field a
// moment after each green light, freezes in a pose at red (except for the 15 % of red
// lights it ignores), dances at the finish line and falls when caught.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/GreenLightRedLight/BotState.h"
#include "GameAsset/MiniGames/PlayerBase.h"

namespace MiniGame::GreenLightRedLight {

class BotBehavior : public PlayerBase {
public:
    static constexpr float kStartOffsetRadius = 0.7f;
    static constexpr float kMinMoveSpeed = 1.5f;
    static constexpr float kMaxMoveSpeed = 2.5f;
    static constexpr float kMinRunDelay = 0.2f;
    static constexpr float kMaxRunDelay = 1.5f;
    /// Share of red lights a bot does not notice.
    static constexpr float kIgnoreRedLightChance = 0.15f;

    BotState State() const { return _state; }
    float MoveSpeed() const { return _moveSpeed; }

    /// Editor field.
    void SetSmokeRunFX(engine::ParticleSystem* fx) { _smokeRunFX = fx; }

    void OnTriggerEnter(engine::Collider* other) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnEliminate() override;
    void OnFinishChallenge() override;

private:
    void SubscribeLights();
    void UnsubscribeLights();
    void OnGreenLightShow(float time);
    void OnRedLightShow();
    void ChangeState(BotState state);
    void MakePose();
    void StopSmoke();
    engine::Routine IE_RunAfter(float delay);

    BotState _state = BotState::IDLE;
    engine::Ref<engine::ParticleSystem> _smokeRunFX;
    float _moveSpeed = 1.5f;
};

}  // namespace MiniGame::GreenLightRedLight
