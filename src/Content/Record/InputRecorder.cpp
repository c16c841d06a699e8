#include "Content/Record/InputRecorder.h"

#include "Engine/Console/Console.h"

#include <fmt/format.h>

#include <array>

#include "Engine/Core/Log.h"

namespace content {

bool InputRecorder::Open(const std::filesystem::path& file, uint64_t seed, glm::ivec2 screen, bool offline) {
    _out.open(file, std::ios::trunc);
    if (!_out) {
        engine::Log::Error("Recorder: cannot write the recording '{}'", file.string());
        return false;
    }
    _screenHeight = screen.y;
    _out << "# Feather input recording. Replay: feather --headless --seed " << seed << " --script "
         << file.filename().string() << "\n";
    _out << "screen " << screen.x << " " << screen.y << "\n";
    if (offline) _out << "offline on\n";
    engine::Input::SetInjectionListener([this](const engine::InputEvent& event) { Hear(event); });
    return true;
}

bool InputRecorder::IsRecordedCommand(const std::string& name, const std::string& line) {
    if (name == "ad") {
        const auto words = engine::Console::Split(line);
        return words.size() > 1 && (words[1] == "fail" || words[1] == "banner" || words[1] == "mrec");
    }
    static const std::array<const char*, 6> kCommands{"play",    "endgame", "coins",
                                                      "offline", "organic", "app"};
    for (const char* command : kCommands) {
        if (name == command) return true;
    }
    return false;
}

void InputRecorder::Hear(const engine::InputEvent& event) {
    // Nine significant digits give a float back exactly.
    const float y = static_cast<float>(_screenHeight) - event.Position.y;
    switch (event.What) {
        case engine::InputEvent::Kind::Key:
            _pending.push_back(
                fmt::format("{} {}", event.Down ? "keydown" : "keyup", engine::ToString(event.Key)));
            break;
        case engine::InputEvent::Kind::TouchDown:
            _pending.push_back(
                fmt::format("touchdown {} {:.9g} {:.9g}", event.FingerId, event.Position.x, y));
            break;
        case engine::InputEvent::Kind::TouchMove:
            _pending.push_back(
                fmt::format("touchmove {} {:.9g} {:.9g}", event.FingerId, event.Position.x, y));
            break;
        case engine::InputEvent::Kind::TouchUp:
            _pending.push_back(fmt::format("touchup {} {:.9g} {:.9g}", event.FingerId, event.Position.x, y));
            break;
    }
}

void InputRecorder::Command(const std::string& line) {
    if (IsOpen()) _pending.push_back(line);
}

void InputRecorder::FlushSteps() {
    if (_stepFrames == 0) return;
    if (_stepFrames == 1) {
        _out << fmt::format("step {:.9g}\n", _stepSeconds);
    } else {
        _out << fmt::format("step {:.9g} {}\n", _stepSeconds, _stepFrames);
    }
    _stepFrames = 0;
}

void InputRecorder::BeginFrame(float seconds, bool appPaused) {
    if (!IsOpen()) return;
    if (appPaused != _appPaused) {
        _appPaused = appPaused;
        _pending.push_back(appPaused ? "app pause" : "app resume");
    }
    if (!_pending.empty() || seconds != _stepSeconds) {
        FlushSteps();
        for (const std::string& line : _pending) _out << line << "\n";
        _pending.clear();
        _stepSeconds = seconds;
    }
    ++_stepFrames;
}

void InputRecorder::Close() {
    if (!IsOpen()) return;
    engine::Input::SetInjectionListener({});
    FlushSteps();
    for (const std::string& line : _pending) _out << line << "\n";
    _pending.clear();
    // The run ended here; a replay stops at the same frame.
    _out << "quit\n";
    _out.close();
}

}  // namespace content
