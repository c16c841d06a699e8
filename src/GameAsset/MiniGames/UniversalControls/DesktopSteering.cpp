/*
 * Turns the held keys into a stick-like vector and lets it stand in only while the joystick reads
 * as released. Nothing is stored between calls: each one polls the input afresh.
 */
#include "GameAsset/MiniGames/UniversalControls/DesktopSteering.h"

#include "Engine/Core/Input.h"

using engine::Input;
using engine::KeyCode;

namespace {

// Below this squared length a stick reads as released, as the controllers test it.
constexpr float kNoTilt = 1e-10f;

bool Held(KeyCode a, KeyCode b) {
    return Input::GetKey(a) || Input::GetKey(b);
}

}  // namespace

glm::vec2 DesktopSteering::Direction() {
    glm::vec2 v{0.0f};
    if (Held(KeyCode::D, KeyCode::Right)) v.x += 1.0f;
    if (Held(KeyCode::A, KeyCode::Left)) v.x -= 1.0f;
    if (Held(KeyCode::W, KeyCode::Up)) v.y += 1.0f;
    if (Held(KeyCode::S, KeyCode::Down)) v.y -= 1.0f;
    const float length = glm::length(v);
    // D and W give (1, 1), about 1.414 long, scaled to (0.707, 0.707). Opposite keys cancel to
    // zero, which is returned as it is because dividing by its length would give NaN.
    return length > 0.0f ? v / length : v;
}

bool DesktopSteering::AnySteeringKeyDown() {
    for (KeyCode key : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Up, KeyCode::Down,
                        KeyCode::Left, KeyCode::Right}) {
        if (Input::GetKeyDown(key)) return true;
    }
    return false;
}

glm::vec2 DesktopSteering::Combine(glm::vec2 joystick) {
    if (glm::dot(joystick, joystick) >= kNoTilt) return joystick;
    return Direction();
}
