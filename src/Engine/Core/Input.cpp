/*
 * Keeps key and touch state in one function-local static that the getters read and the Inject
 * methods change. An injection tells the listener before it touches the state. Key edges, touch
 * deltas and phases build up until EndFrame clears or settles them, so it has to run after the
 * frame's readers and before the next frame's injections. Nothing here locks, so calls must not
 * overlap across threads.
 */
#include "Engine/Core/Input.h"

#include <algorithm>
#include <array>
#include <string>

namespace engine {
namespace {

struct InputState {
    std::array<bool, static_cast<size_t>(KeyCode::Count)> Held{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> Down{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> Up{};
    std::vector<Touch> Touches;
    bool MultiTouch = true;
    glm::ivec2 Screen{720, 1280};
};

InputState& S() {
    static InputState state;
    return state;
}

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

constexpr const char* kKeyNames[] = {"none", "space", "escape", "return", "backspace", "tab", "w",   "a",
                                     "s",    "d",     "q",      "e",      "r",         "f",   "p",   "m",
                                     "up",   "down",  "left",   "right",  "f1",        "f2",  "f3",  "f4",
                                     "f5",   "f6",    "f7",     "f8",     "f9",        "f10", "f11", "f12", "b", "x"};
// Only the count is checked. The order must follow KeyCode by hand, since names are looked up by
// enum value.
static_assert(std::size(kKeyNames) == static_cast<size_t>(KeyCode::Count));

// Skips finished touches, which stay listed until EndFrame, so a finger lifted and pressed again
// within one frame gets a second entry. The pointer holds only until the list next changes.
Touch* FindTouch(int fingerId) {
    for (auto& t : S().Touches) {
        if (t.FingerId == fingerId && t.Phase != TouchPhase::Ended && t.Phase != TouchPhase::Canceled)
            return &t;
    }
    return nullptr;
}

}  // namespace

const char* ToString(KeyCode key) {
    const auto i = Index(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "unknown";
}

KeyCode KeyCodeFromName(std::string_view name) {
    std::string lower(name);
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, which
    // is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "esc") return KeyCode::Escape;
    if (lower == "enter") return KeyCode::Return;
    for (size_t i = 1; i < std::size(kKeyNames); ++i) {
        if (lower == kKeyNames[i]) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

bool Input::GetKey(KeyCode key) {
    return S().Held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return S().Down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().Up[Index(key)];
}
bool Input::AnyKeyDown() {
    return std::any_of(S().Down.begin(), S().Down.end(), [](bool b) { return b; });
}

int Input::TouchCount() {
    return static_cast<int>(S().Touches.size());
}
const Touch& Input::GetTouch(int index) {
    // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
    // throws too.
    return S().Touches.at(static_cast<size_t>(index));
}
const std::vector<Touch>& Input::Touches() {
    return S().Touches;
}
bool Input::MultiTouchEnabled() {
    return S().MultiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().MultiTouch = enabled;
}
glm::ivec2 Input::ScreenSize() {
    return S().Screen;
}
void Input::SetScreenSize(glm::ivec2 size) {
    // Each axis is raised to at least 1, so {0, 720} is stored as {1, 720}.
    S().Screen = glm::max(size, glm::ivec2(1));
}

namespace {
std::function<void(const InputEvent&)>& Listener() {
    static std::function<void(const InputEvent&)> listener;
    return listener;
}
void Tell(const InputEvent& event) {
    if (Listener()) Listener()(event);
}
}  // namespace

void Input::SetInjectionListener(std::function<void(const InputEvent&)> listener) {
    Listener() = std::move(listener);
}

void Input::InjectKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    Tell({InputEvent::Kind::Key, key, down, 0, {0.0f, 0.0f}});
    auto& s = S();
    const size_t i = Index(key);
    // Edges are set only on a change, so a repeated down while held adds none. A press and release
    // within one frame leaves Down and Up both true and Held false.
    if (down && !s.Held[i]) s.Down[i] = true;
    if (!down && s.Held[i]) s.Up[i] = true;
    s.Held[i] = down;
}

void Input::InjectTouchDown(int fingerId, glm::vec2 position) {
    Tell({InputEvent::Kind::TouchDown, KeyCode::None, true, fingerId, position});
    auto& s = S();
    if (!s.MultiTouch && fingerId != 0) {
        const bool anyOther = std::any_of(s.Touches.begin(), s.Touches.end(), [&](const Touch& t) {
            return t.Phase != TouchPhase::Ended && t.Phase != TouchPhase::Canceled;
        });
        if (anyOther) return;  // one finger at a time when multi-touch is off
    }
    if (Touch* t = FindTouch(fingerId)) {
        t->Position = position;
        return;
    }
    s.Touches.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
}

void Input::InjectTouchMove(int fingerId, glm::vec2 position) {
    Tell({InputEvent::Kind::TouchMove, KeyCode::None, true, fingerId, position});
    if (Touch* t = FindTouch(fingerId)) {
        // Moves add up over the frame: x going from 10 to 15 and then to 12 leaves a delta of 2.
        t->DeltaPosition += position - t->Position;
        t->Position = position;
        // A touch that began this frame stays Began, so readers still see its start.
        if (t->Phase != TouchPhase::Began) t->Phase = TouchPhase::Moved;
    }
}

void Input::InjectTouchUp(int fingerId, glm::vec2 position) {
    Tell({InputEvent::Kind::TouchUp, KeyCode::None, false, fingerId, position});
    if (Touch* t = FindTouch(fingerId)) {
        t->DeltaPosition += position - t->Position;
        t->Position = position;
        t->Phase = TouchPhase::Ended;
    }
}

void Input::EndFrame() {
    auto& s = S();
    s.Down.fill(false);
    s.Up.fill(false);
    // Finished touches must go before the loop below, which would otherwise turn them Stationary
    // and bring them back to life.
    std::erase_if(s.Touches, [](const Touch& t) {
        return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
    });
    for (auto& t : s.Touches) {
        t.DeltaPosition = {0, 0};
        t.Phase = TouchPhase::Stationary;
    }
}

// The screen size and the listener survive a reset.
void Input::Reset() {
    auto& s = S();
    s.Held.fill(false);
    s.Down.fill(false);
    s.Up.fill(false);
    s.Touches.clear();
    s.MultiTouch = true;
}

}  // namespace engine
