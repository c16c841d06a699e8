// The controls of the 3rd-person player: the joystick, the jump button, and a screen area
// that orbits the camera around the chicken when dragged, between 10 and 45 degrees of
// elevation at the distance measured on the panel's first frame.
#pragma once

#include "GameAsset/UI/MiniGame/PanelUniversalControlBase.h"

namespace engine {
class PointerEventArea;
class Transform;
}  // namespace engine

class PanelUniversal3rdPersonControl : public PanelUniversalControlBase {
public:
    /// Raises the 3rd-person controllers' JumpEvent.
    void OnClickJump() override;
    /// Orbits the camera by a drag's movement: 3 pixels a degree, vertical drags clamped.
    void OnDragCamera(const engine::PointerEventData& data);

    float CameraDistance() const { return _cameraDistance; }
    static constexpr float MaxCameraAngle() { return _maxCameraAngle; }
    static constexpr float MinCameraAngle() { return _minCameraAngle; }

    /// Editor field: the area whose drags orbit the camera.
    void SetRotateCameraTrigger(engine::PointerEventArea* trigger);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float _maxCameraAngle = 45.0f;
    static constexpr float _minCameraAngle = 10.0f;

    engine::Ref<engine::Transform> _mainCamera;
    engine::Ref<engine::PointerEventArea> _rotateCameraTrigger;
    float _cameraDistance = 0.0f;
};
