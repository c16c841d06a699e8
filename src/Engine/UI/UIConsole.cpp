#include "Engine/UI/UIConsole.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Console/Console.h"
#include "Engine/Console/ConsoleArgs.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/PointerEventArea.h"
#include "Engine/UI/UI.h"

namespace engine {
namespace {

constexpr int kFinger = 0;
constexpr float kDefaultDragSeconds = 0.25f;
constexpr double kMaxDragSeconds = 600.0;
constexpr const char* kTapUsage = "tap X Y | tap Panel/Handler | tap PATH";
constexpr const char* kPressUsage = "press X Y | press Panel/Handler | press PATH  (hold)";
constexpr const char* kReleaseUsage = "release [X Y | PATH]";
constexpr const char* kDragUsage = "drag FROM TO [SECONDS]  (each X Y or a path)";

struct Finger {
    bool Down = false;
    glm::vec2 At{0.0f};
};
Finger& Held() {
    static Finger finger;
    return finger;
}

std::optional<float> Number(const std::string& text) {
    const auto value = console::ParseFinite(text);
    if (!value || std::abs(*value) > 1e9) return std::nullopt;
    return static_cast<float>(*value);
}

/// A word that starts like a number is meant as a coordinate, even when it is not one ("1e999", "12px").
bool LooksNumeric(const std::string& text) {
    const char c = text.empty() ? '\0' : text[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || text == "inf" || text == "nan";
}

/// Console points are measured from the top-left, like a screenshot; touches from the bottom-left.
glm::vec2 FromScreenshot(float x, float y) {
    return {x, static_cast<float>(Input::ScreenSize().y) - y};
}

struct Target {
    glm::vec2 Point{0.0f};
    const UIBehaviour* ButtonHit = nullptr;  // a button or pointer-event area named by its handler
    std::string Name;
};

/// Reads a target at args[i] ("X Y" or a path) and advances i; nullopt with the reason.
std::optional<Target> ReadTarget(const Console::Args& args, size_t& i, std::string& error) {
    if (i >= args.size()) {
        error = "a target is missing (X Y, Panel/Handler or an object path)";
        return std::nullopt;
    }
    if (LooksNumeric(args[i])) {
        const std::optional<float> x = Number(args[i]);
        if (!x) {
            error = "'" + args[i] + "' is not a finite x coordinate";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "'" + args[i] + "' needs a y coordinate after it";
            return std::nullopt;
        }
        const std::optional<float> y = Number(args[i + 1]);
        if (!y) {
            error = "'" + args[i + 1] + "' is not a finite y coordinate";
            return std::nullopt;
        }
        // A point off the screen would reach no control and hide a mistyped script.
        const glm::vec2 screen = glm::vec2(Input::ScreenSize());
        if (*x < 0.0f || *y < 0.0f || *x > screen.x || *y > screen.y) {
            error = fmt::format("the point {} {} is off the {}x{} screen", args[i], args[i + 1], screen.x,
                                screen.y);
            return std::nullopt;
        }
        i += 2;
        return Target{FromScreenshot(*x, *y), nullptr, args[i - 2] + " " + args[i - 1]};
    }
    const std::string& path = args[i++];
    const UIBehaviour* button = UI::FindNamedTarget(path);
    const GameObject* object = button ? button->GetGameObject() : UI::FindObject(path);
    // A button named by its object's path is held to the same rule as one named by its handler.
    if (object && !button) button = object->GetComponent<Button>();
    if (object && !button) button = object->GetComponent<PointerEventArea>();
    if (!object) {
        error = "no button bound to '" + path + "' under an active panel, and no active object at that path";
        return std::nullopt;
    }
    const auto centre = UI::ScreenCenter(object);
    if (!centre) {
        error = "'" + path + "' has no rectangle on screen";
        return std::nullopt;
    }
    return Target{*centre, button, path};
}

/// A button target must be able to take the touch now; anything else is tapped as it lies.
std::optional<std::string> Refusal(const Target& target) {
    std::string reason;
    if (target.ButtonHit && !UI::TakesTouches(target.ButtonHit, &reason)) {
        return "'" + target.Name + "' cannot take touches now: " + reason;
    }
    return std::nullopt;
}

CommandResult Release(glm::vec2 at) {
    Input::InjectTouchUp(kFinger, at);
    Held().Down = false;
    return CommandResult::Frames(1);
}

/// Whatever is left after the words a command read is a mistake in the script.
std::optional<CommandResult> Leftover(const Console::Args& args, size_t i, const char* usage) {
    return console::ExtraArguments(args, i - 1, usage);
}

CommandResult Tap(const Console::Args& args) {
    size_t i = 1;
    std::string error;
    auto target = ReadTarget(args, i, error);
    if (!target) return CommandResult::Fail(error);
    if (auto extra = Leftover(args, i, kTapUsage)) return *extra;
    if (auto refused = Refusal(*target)) return CommandResult::Fail(*refused);
    if (Held().Down) Release(Held().At);
    const glm::vec2 at = target->Point;
    Input::InjectTouchDown(kFinger, at);
    return CommandResult::FramesThen(1, [at] { return Release(at); });
}

CommandResult Press(const Console::Args& args) {
    size_t i = 1;
    std::string error;
    auto target = ReadTarget(args, i, error);
    if (!target) return CommandResult::Fail(error);
    if (auto extra = Leftover(args, i, kPressUsage)) return *extra;
    if (auto refused = Refusal(*target)) return CommandResult::Fail(*refused);
    if (Held().Down) return CommandResult::Fail("a finger is already down; release it first");
    Input::InjectTouchDown(kFinger, target->Point);
    Held() = {true, target->Point};
    return CommandResult::Frames(1);
}

CommandResult ReleaseCommand(const Console::Args& args) {
    if (!Held().Down) return CommandResult::Fail("no finger is down");
    glm::vec2 at = Held().At;
    if (args.size() > 1) {
        size_t i = 1;
        std::string error;
        auto target = ReadTarget(args, i, error);
        if (!target) return CommandResult::Fail(error);
        if (auto extra = Leftover(args, i, kReleaseUsage)) return *extra;
        // Lifting somewhere else first slides the finger there, as a real one would.
        at = target->Point;
        Input::InjectTouchMove(kFinger, at);
    }
    return Release(at);
}

struct DragState {
    glm::vec2 From{0.0f};
    glm::vec2 To{0.0f};
    float Seconds = 0.0f;
    double Start = 0.0;
};

// One move per frame along the line, on the unscaled clock, then the lift a frame later.
CommandResult DragStep(const std::shared_ptr<DragState>& s) {
    const float t = s->Seconds <= 0.0f
                        ? 1.0f
                        : static_cast<float>(std::min(1.0, (Time::UnscaledTime() - s->Start) / s->Seconds));
    const glm::vec2 at = glm::mix(s->From, s->To, t);
    Input::InjectTouchMove(kFinger, at);
    Held().At = at;
    if (t >= 1.0f) return CommandResult::FramesThen(1, [to = s->To] { return Release(to); });
    return CommandResult::FramesThen(1, [s] { return DragStep(s); });
}

CommandResult Drag(const Console::Args& args) {
    size_t i = 1;
    std::string error;
    auto from = ReadTarget(args, i, error);
    if (!from) return CommandResult::Fail(error);
    auto to = ReadTarget(args, i, error);
    if (!to) return CommandResult::Fail(error);
    float seconds = kDefaultDragSeconds;
    if (i < args.size()) {
        auto s = console::ParseFinite(args[i]);
        if (!s || *s < 0.0 || *s > kMaxDragSeconds) {
            return CommandResult::Fail(
                fmt::format("'{}' is not a number of seconds in [0, {}]", args[i], kMaxDragSeconds));
        }
        seconds = static_cast<float>(*s);
        ++i;
    }
    if (auto extra = Leftover(args, i, kDragUsage)) return *extra;
    if (Held().Down) return CommandResult::Fail("a finger is already down; release it first");
    const glm::vec2 a = from->Point, b = to->Point;
    Input::InjectTouchDown(kFinger, a);
    Held() = {true, a};
    auto state = std::make_shared<DragState>(DragState{a, b, seconds, Time::UnscaledTime()});
    return CommandResult::FramesThen(1, [state] { return DragStep(state); });
}

}  // namespace

void RegisterUICommands() {
    Console::Register("tap", kTapUsage, Tap);
    Console::Register("press", kPressUsage, Press);
    Console::Register("release", kReleaseUsage, ReleaseCommand);
    Console::Register("drag", kDragUsage, Drag);
}

}  // namespace engine
