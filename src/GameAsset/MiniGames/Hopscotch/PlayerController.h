// The player's chicken on the glass bridge: one jump per button press onto the left or
// right panel of the next step, the automatic last jump onto the finish platform, the
// camera that follows along the bridge from the second jump on, and the dance at the end.
#pragma once

#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/Hopscotch/Jumper.h"

namespace engine {
class Camera;
}

namespace MiniGame::Hopscotch {

class PlayerController : public Jumper {
public:
    /// How far ahead the last jump lands, onto the finish platform.
    static constexpr float kFinalJumpLength = 4.0f;

    /// Steps landed on, and the index of the next step.
    int CurrentStep() const { return _currentStep; }
    bool CameraFollows() const { return _enableCameraFollow; }
    float CameraOffsetZ() const { return _cameraOffsetZ; }

    /// Jumps onto the left or right panel of the next step; false while a jump is under way.
    bool JumpLeft();
    bool JumpRight();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnRunUpBegin() override;
    void OnRunUpEnd() override;
    void OnAimed() override;
    void OnTakeOff() override;
    void OnLanded() override;
    void OnFinishChallenge() override;

private:
    bool JumpTo(bool left);
    void CheckLastStep();

    engine::Ref<engine::Camera> _camera;
    float _cameraOffsetZ = 0.0f;
    bool _enableCameraFollow = false;
};

}  // namespace MiniGame::Hopscotch
