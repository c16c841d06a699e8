// Every character of a mini-game, the player's and each bot: its skin, running, turning and
// jumping, ground contact, the zones that stop it, and the two final transitions
// (eliminated, finished) with delayed removal. Player controllers and bots derive from it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Component.h"

namespace engine {
class Rigidbody;
}
class CharacterAnimController;
class SkinInfo;

class PlayerBase : public engine::Component {
public:
    /// The skin instance; null when no skin could be loaded (logged).
    CharacterAnimController* Anim() const { return _anim; }
    bool IsSafe() const { return _isSafe; }
    bool IsAlive() const { return _isAlive; }
    bool IsMoving() const { return _isMoving; }

    /// Marked for elimination (set by the eliminate manager).
    bool IsTagged = false;
    /// Standing on a "Ground" or "Walkable" surface.
    bool IsOnGround = false;

    /// Editor field: moving sets the rigid body's velocity (true) or shifts the object (false).
    bool MoveByRigidbody() const { return _moveByRigidbody; }
    void SetMoveByRigidbody(bool value) { _moveByRigidbody = value; }

    /// Ends the character: nothing when it is safe or already dead.
    virtual void Eliminate();
    /// Takes the character to safety: nothing when it is tagged, dead or already safe.
    virtual void FinishChallenge();
    /// Deactivates the character's whole object after the scaled seconds.
    void DelayDeactivePlayer(float delay);
    /// Instantiates the skin's template under the character and makes it the skin in use.
    void LoadSkin(const SkinInfo& skin);

    // ---- Lifecycle ----
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// The rotation that looks along the direction with world up kept up; identity (facing
    /// +z) for a zero direction.
    static glm::quat LookRotation(const glm::vec3& direction);

protected:
    /// One physics step of movement at the default speed.
    void Move(glm::vec2 input);
    /// One physics step of movement toward the ground-plane direction (x right, y forward).
    virtual void Move(glm::vec2 input, float moveSpeed);
    /// Zeroes the rigid body's velocity when moving by rigid body.
    void StopMove();
    /// Turns a step of the way toward looking along the direction.
    virtual void SmoothRotate(const glm::vec3& lookDirection);
    void Jump();
    void Jump(float jumpForce);
    /// Called by a jump that happens; shows the jump on the skin by default.
    virtual void OnPlayerJump();
    /// Blocks lasting-contact ground checks for 0.25 s of real time.
    virtual void CooldownCheckOnGround();
    virtual void OnEliminate() {}
    virtual void OnFinishChallenge() {}

    CharacterAnimController* _anim = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    bool _isSafe = false;
    bool _isAlive = true;
    bool _isMoving = false;
    bool _isRestrictMovement = false;
    bool _canJump = true;
    bool _isCooldownCheckOnGround = false;
    bool _moveByRigidbody = false;

private:
    void ChooseSkin();
    /// Ends the lasting-contact throttle once its real-time cooldown is over.
    void RefreshGroundCheckCooldown();

    double _groundCheckSince = 0.0;
    int64_t _groundCheckFrame = 0;
};
