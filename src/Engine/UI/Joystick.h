// The on-screen stick. Its own rectangle is the touch area; the background shows the
// stick's circle and the handle follows the finger within it. Direction() is the stick's
// tilt, each axis in [-1, 1] (length at most 1); the handle is anchored at the background's
// centre. Fixed sticks stay put; floating ones jump to where the finger lands and return
// on release.
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIBehaviour.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

enum class JoystickMode : int32_t { Fixed = 0, Floating = 1 };
const char* ToString(JoystickMode mode);

class Joystick final : public UIBehaviour {
public:
    /// A finger went down on the stick's area.
    Event<const PointerEventData&> OnPointerDownEvent;

    JoystickMode Mode = JoystickMode::Fixed;
    /// How far the handle may travel, in background radii.
    float HandleRange = 1.0f;
    /// Tilts shorter than this (0..1) read as no tilt.
    float DeadZone = 0.0f;

    void SetBackground(RectTransform* background) { _background = background; }
    void SetHandle(RectTransform* handle) { _handle = handle; }
    RectTransform* Background() { return _background ? _background.Get() : Rect(); }
    RectTransform* Handle() { return _handle.Get(); }

    glm::vec2 Direction() const { return _input; }
    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    bool IsHeld() const { return _held; }

    bool IsPointerHandler() const override { return true; }
    bool IsDragHandler() const override { return true; }
    float DragThreshold() const override { return 0.0f; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnDisable() override;

private:
    void Follow(glm::vec2 screenPoint);
    void ResetStick();

    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;
    glm::vec2 _input{0.0f};
    glm::vec2 _restPosition{0.0f};
    bool _held = false;
    bool _moved = false;  // a floating background left its rest position
};

}  // namespace engine
