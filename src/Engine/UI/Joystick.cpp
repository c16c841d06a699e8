/*
 * Converts a finger's screen position into a stick tilt and moves the handle to match. A press may
 * first shift a floating background; presses and drags then share Follow, and release and disable
 * share ResetStick. The shift must come before Follow, which measures from the background's
 * current centre.
 */
#include "Engine/UI/Joystick.h"

#include "Engine/UI/RectTransform.h"

namespace engine {

const char* ToString(JoystickMode mode) {
    switch (mode) {
        case JoystickMode::Fixed: return "Fixed";
        case JoystickMode::Floating: return "Floating";
    }
    return "Unknown";
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    RectTransform* bg = Background();
    _held = true;
    // Without a separate background, the circle is the touch area itself and must not move.
    if (Mode == JoystickMode::Floating && bg != Rect()) {
        // A second press before the reset finds the circle already displaced, so the saved rest
        // position is kept.
        if (!_moved) _restPosition = bg->AnchoredPosition();
        // Move the circle's centre under the finger, measured in its parent's units.
        const glm::vec2 centre = bg->WorldRect().Center();
        const glm::mat3 parentToScreen = bg->ParentRect() ? bg->ParentRect()->LocalToScreen() : glm::mat3(1.0f);
        const glm::mat2 linear{glm::vec2(parentToScreen[0]), glm::vec2(parentToScreen[1])};
        if (std::abs(glm::determinant(linear)) > 1e-12f) {
            bg->SetAnchoredPosition(bg->AnchoredPosition() + glm::inverse(linear) * (e.Position - centre));
            _moved = true;
        }
    }
    Follow(e.Position);
    OnPointerDownEvent.Raise(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (_held) Follow(e.Position);
}

void Joystick::OnPointerUp(const PointerEventData&) { ResetStick(); }

void Joystick::OnDisable() { ResetStick(); }

void Joystick::Follow(glm::vec2 screenPoint) {
    RectTransform* bg = Background();
    const UIRect r = bg->WorldRect();
    const float radius = 0.5f * std::min(r.Width(), r.Height()) * HandleRange;
    if (radius <= 0.0f) {
        _input = {0, 0};
        return;
    }
    // With a radius of 100 pixels, a finger 50 to the right gives 0.5.
    glm::vec2 v = (screenPoint - r.Center()) / radius;
    const float len = glm::length(v);
    if (len > 1.0f) v /= len;
    // Tilts beyond the dead zone are not rescaled: with 0.2, the smallest non-zero tilt is 0.2.
    if (len < DeadZone) v = {0, 0};
    _input = glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (RectTransform* handle = Handle()) {
        // The handle is placed in UI units, so this uses the local size, not the pixel radius
        // above.
        const glm::vec2 size = bg->LocalRect().Size();
        handle->SetAnchoredPosition(_input * 0.5f * std::min(size.x, size.y) * HandleRange);
    }
}

void Joystick::ResetStick() {
    _held = false;
    _input = {0, 0};
    if (RectTransform* handle = Handle()) handle->SetAnchoredPosition({0, 0});
    if (_moved) {
        if (RectTransform* bg = Background()) bg->SetAnchoredPosition(_restPosition);
        _moved = false;
    }
}

}  // namespace engine
