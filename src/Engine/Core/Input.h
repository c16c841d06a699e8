// Keys and touches as the game sees them. The window (or the automation console) feeds
// events in before a frame; "down" and "up" flags last for that one frame.
// The mouse is touch 0.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyCode : int32_t {
    None = 0,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    W,
    A,
    S,
    D,
    Q,
    E,
    R,
    F,
    P,
    M,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    B,
    X,
    Count
};
const char* ToString(KeyCode key);
/// Parses a key name as the console writes it ("space", "w", "left", "esc"); None if unknown.
KeyCode KeyCodeFromName(std::string_view name);

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int FingerId = 0;
    glm::vec2 Position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 DeltaPosition{0.0f};  // since the last frame
    TouchPhase Phase = TouchPhase::Began;
};

/// One call that fed input in, as the recorder writes it down.
struct InputEvent {
    enum class Kind { Key, TouchDown, TouchMove, TouchUp };
    Kind What = Kind::Key;
    KeyCode Key = KeyCode::None;
    bool Down = false;
    int FingerId = 0;
    glm::vec2 Position{0.0f};
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKeyDown();

    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    /// Screen size in pixels (the window's drawable, or the headless screen).
    static glm::ivec2 ScreenSize();
    static void SetScreenSize(glm::ivec2 size);

    // ---- Fed by the window and the console ----
    static void InjectKey(KeyCode key, bool down);
    static void InjectTouchDown(int fingerId, glm::vec2 position);
    static void InjectTouchMove(int fingerId, glm::vec2 position);
    static void InjectTouchUp(int fingerId, glm::vec2 position);
    /// Hears every injection above before it takes effect (the input recorder); empty to stop.
    static void SetInjectionListener(std::function<void(const InputEvent&)> listener);

    /// Clears the one-frame flags and finished touches (end of every frame).
    static void EndFrame();
    static void Reset();
};

}  // namespace engine
