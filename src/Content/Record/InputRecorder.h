// Writes down every input a run receives, frame by frame with each frame's time step, in
// the console's own language (touchdown, keydown, step ...), plus the commands that change
// the game without input (play, offline, the app going to the background). Played back as a
// --script with the same seed, the file replays the run exactly, also one a person played
// in the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/Input.h"

namespace content {

class InputRecorder {
public:
    /// Starts writing; false, logged, when the file cannot be created.
    bool Open(const std::filesystem::path& file, uint64_t seed, glm::ivec2 screen, bool offline);
    bool IsOpen() const { return _out.is_open(); }
    /// Before a frame runs: what came in since the last frame, then that frame's time step;
    /// windowPaused is the window's own minimised or unfocused state.
    void BeginFrame(float seconds, bool windowPaused);
    /// A console line that changes the game other than through input.
    void Command(const std::string& line);
    /// Writes what is pending and closes the file.
    void Close();

    /// Console commands written down as they were given. Of the "ad" verbs only those that
    /// act without a touch (fail, banner, mrec); the others' taps are recorded as touches.
    static bool IsRecordedCommand(const std::string& name, const std::string& line = {});

private:
    void Hear(const engine::InputEvent& event);
    void FlushSteps();

    std::ofstream _out;
    std::vector<std::string> _pending;
    float _stepSeconds = 0.0f;
    int64_t _stepFrames = 0;
    bool _appPaused = false;
    int _screenHeight = 1;
};

}  // namespace content
