// What the player and the bots of the glass bridge share: the jump from step to step (a
// run-up to the take-off point before the first one, aim, a hop of about one second that
// lands exactly on the chosen panel, and the step counted only when the panel held), and
// the fall reaction on touching a panel that gives way. PlayerController and BotBehavior
// add their own parts through the hooks.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "GameAsset/MiniGames/PlayerBase.h"

namespace engine {
class NavMeshAgent;
class ParticleSystem;
}  // namespace engine

namespace MiniGame::Hopscotch {

class HopscotchController;

class Jumper : public PlayerBase {
public:
    /// Upward impulse of every hop.
    static constexpr float kJumpForce = 5.0f;
    /// Scaled seconds of the run-up before the arrival is watched for.
    static constexpr float kRunUpSettle = 0.3f;
    /// Scaled seconds between aiming and taking off.
    static constexpr float kAimTime = 0.5f;
    /// Scaled seconds between touching down and the landing check.
    static constexpr float kLandTime = 0.2f;
    /// Seconds the body takes to stand straight again after a landing.
    static constexpr float kStraightenTime = 0.2f;

    /// Steps landed on, which is also the index of the next step.
    int StepCount() const { return _currentStep; }
    /// A jump (or the run-up before it) is under way.
    bool IsJumping() const { return _isJumping; }
    /// Where the last jump was aimed.
    const glm::vec3& JumpTarget() const { return _jumpTarget; }

    // Editor fields.
    void SetAgent(engine::NavMeshAgent* agent);
    void SetSmokeRunFX(engine::ParticleSystem* fx);

    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Makes a jump's routine frame while the game loads; the first jump takes it.
    void Prewarm() override;

protected:
    /// Starts the jump routine toward the target; false (nothing done) while a jump is under way.
    bool StartJump(const glm::vec3& target);
    HopscotchController* Game() const;
    /// The left or right panel's position of the step; false when there is no such step.
    bool PanelPosition(int step, bool left, glm::vec3& out) const;

    // The jump shows its own animation.
    void OnPlayerJump() override {}

    virtual void OnRunUpBegin() {}
    virtual void OnRunUpEnd() {}
    /// Turned toward the target, before the take-off wait.
    virtual void OnAimed() {}
    virtual void OnTakeOff() {}
    /// Standing straight on a panel that held, the step counted.
    virtual void OnLanded() {}

    int _currentStep = 0;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::ParticleSystem> _smokeRunFX;

private:
    engine::Routine IE_Jump(glm::vec3 target);

    bool _isJumping = false;
    glm::vec3 _jumpTarget{0.0f};
    // Never started: holds a frame of IE_Jump's size, so a whole crowd's first jumps (each
    // made when its turn comes) find their frames recycled rather than new.
    engine::Routine _warmJump;
};

}  // namespace MiniGame::Hopscotch
