// The player's chicken steered with the on-screen joystick (or the keyboard) relative to an
// orbiting camera behind it: the root slides, only the skin turns to face the run. Used by
// green light, red light; its control panel is PanelUniversal3rdPersonControl.
#pragma once

#include "GameAsset/MiniGames/UniversalControls/UniversalPlayerController.h"

class Universal3rdPersonPlayerController : public UniversalPlayerController {
public:
    /// Every enabled instance jumps with the default force.
    static inline engine::Event<> JumpEvent;
    /// Every enabled instance jumps with the given force.
    static inline engine::Event<float> JumpCustomForceEvent;

    Universal3rdPersonPlayerController() : UniversalPlayerController(JumpEvent, JumpCustomForceEvent) {}

    // Editor fields.
    /// The pivot turned each step to face the camera's horizontal direction.
    void SetCameraDirection(engine::Transform* pivot);
    /// A child of the pivot placed at the stick's input to turn it into a world direction.
    void SetDirectionPointer(engine::Transform* pointer);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

protected:
    void Start() override;
    void FixedUpdate() override;
    void Move(glm::vec2 input, float moveSpeed) override;
    void OnEliminate() override;
    /// Moves to the state and shows it on the skin; the current state is ignored.
    void ChangeState(MiniGame::PlayerState state) override;

private:
    /// The state a chicken standing still takes: a pose once the game runs, idle before.
    MiniGame::PlayerState StandingState() const;

    engine::Ref<engine::Transform> _playerRender;
    engine::Ref<engine::Transform> _cameraDirection;
    engine::Ref<engine::Transform> _directionPointer;
};
