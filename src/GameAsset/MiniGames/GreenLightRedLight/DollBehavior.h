// The doll at the far end of the field: runs the light cycle (green for 3, 5 or 7 s, red
// for 2.5 to 4 s) once the game starts, turns to look back over the field during red, and
// plays the green-light tune stretched over the whole green phase.
#pragma once

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace MiniGame::GreenLightRedLight {

class GreenLightRedLightController;

class DollBehavior : public engine::Component {
public:
    /// The animator's bool that is true while the doll watches the field.
    static constexpr const char* kLookBack = "Look back";
    static constexpr float kMinRedLightTime = 2.5f;
    static constexpr float kMaxRedLightTime = 4.0f;

    /// Editor field.
    void SetAnim(engine::Animator* anim) { _anim = anim; }

    float GreenLightTime() const { return _greenLightTime; }
    float RedLightTime() const { return _redLightTime; }
    bool IsGameStarted() const { return _isGameStarted; }

    /// A green light's length for a uniform draw r in [0, 1]: 3 s below 0.2, 5 s below 0.6,
    /// else 7 s.
    static float GreenLightDuration(float r);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGameStart();
    void OnGameOver();
    void ShowGreenLight();
    void ShowRedLight();
    void SetLookBack(bool lookBack);

    engine::Ref<engine::Animator> _anim;
    engine::Ref<GreenLightRedLightController> _gameController;
    float _greenLightTime = 0.0f;
    float _redLightTime = 0.0f;
    bool _isGameStarted = false;
    bool _isStopped = false;
};

}  // namespace MiniGame::GreenLightRedLight
