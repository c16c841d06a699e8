// A floor-is-lava bot: at the start it heads for a random first waypoint, then follows the
// course's waypoint graph, running where the graph says run and, at an edge, jumping once
// its jump target is within reach. Now and then it veers off its line; it dances at the
// finish.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/TheFloorIsLava/BotState.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MoveDirection.h"

namespace MiniGame::TheFloorIsLava {

class BotBehavior : public PlayerBase {
public:
    /// Share of waypoints after which a bot veers off its line.
    static constexpr float kDumbChance = 0.05f;

    BotState State() const { return _state; }
    MoveDirection* Target() const { return _target.Get(); }
    glm::vec3 DumbDirection() const { return _dumbDirection; }
    float Speed() const { return _speed; }
    float MaxJumpDistance() const { return _maxJumpDistance; }

    // Editor fields.
    void SetSpeed(float unitsPerSecond) { _speed = unitsPerSecond; }
    void SetMaxJumpDistance(float units) { _maxJumpDistance = units; }
    void SetSmokeRunFX(engine::ParticleSystem* fx) { _smokeRunFX = fx; }

    /// Where the bot heads: the flat unit direction to its target plus its veer.
    glm::vec3 Heading() const;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    /// Turns toward the input and runs along the bot's own facing; no skin state, no velocity.
    void Move(glm::vec2 input, float moveSpeed) override;
    void OnFinishChallenge() override;
    void OnEliminate() override;

private:
    void OnGameStart();
    /// Picks the next target from the waypoint just passed through.
    void NextTarget(const MoveDirection& waypoint);
    void ChangeState(BotState state);
    void MoveAlongHeading();

    float _speed = 3.0f;
    BotState _state = BotState::IDLE;
    engine::Ref<MoveDirection> _target;
    float _maxJumpDistance = 5.0f;
    glm::vec3 _dumbDirection{0.0f};
    engine::Ref<engine::ParticleSystem> _smokeRunFX;
};

}  // namespace MiniGame::TheFloorIsLava
