// The player's chicken steered with the on-screen joystick (or the keyboard) under a fixed
// camera looking down on the map; the stick is read in the camera's heading. Used by
// breaking ice and the floor is lava; its control panel is PanelUniversalTopDownControl.
#pragma once

#include "GameAsset/MiniGames/UniversalControls/UniversalPlayerController.h"

class UniversalTopDownPlayerController : public UniversalPlayerController {
public:
    /// Every enabled instance jumps with the default force (separate from the 3rd-person one).
    static inline engine::Event<> JumpEvent;
    /// Every enabled instance jumps with the given force.
    static inline engine::Event<float> JumpCustomForceEvent;

    UniversalTopDownPlayerController() : UniversalPlayerController(JumpEvent, JumpCustomForceEvent) {}

    /// The world direction a stick input (x right, y forward) steers toward under a camera
    /// with this pose: the input turned by the camera's heading about world up, so that
    /// "up" on the stick is always "up" on the screen. Keeps the input's length.
    static glm::vec3 MoveDirection(glm::vec2 input, const glm::vec3& cameraForward,
                                   const glm::vec3& cameraUp);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

protected:
    void Start() override;
    void FixedUpdate() override;
    void Move(glm::vec2 input, float moveSpeed) override;
    void OnEliminate() override;
    void OnFinishChallenge() override;
    /// Moves to the state with its skin, dust, sound and stop; the current state is ignored.
    void ChangeState(MiniGame::PlayerState state) override;
};
