// The whole game as the app runs it: the data folder and save store, the engine runtime,
// the content registered, the services booted, the launch scene opened, and one frame at
// a time on the simulated clock (headless) or the wall clock (window).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Runtime;
class Window;
}  // namespace engine

namespace content {

class InputRecorder;

struct GameOptions {
    bool Headless = false;
    uint64_t Seed = 1;
    std::filesystem::path DataDir;
    bool Offline = false;
    int ScreenshotEvery = 0;
    /// Autoplay every game the run reaches at this skill in [0, 1].
    std::optional<float> AutoPlaySkill;
    /// Write every input the run receives here, to be replayed as a script.
    std::filesystem::path RecordFile;
    /// Headless only: mix the sound on the loopback device every frame, as a capture needs.
    /// Without it, sources keep their time and state exactly but no samples are rendered.
    bool MixSound = false;
    /// Start as if the player had tapped the reminder carrying this content index.
    std::optional<std::string> OpenFromNotification;
};

/// Loads every catalog of assets/; the first problem, naming file, entry and field.
std::optional<std::string> ValidateCatalogs();

/// Registers the game's scenes and templates (idempotent).
void RegisterContent();

class Game {
public:
    explicit Game(GameOptions options);
    ~Game();

    /// Opens the save store, boots the services and opens the launch scene.
    bool Start();
    /// Runs one frame; false when the game should end.
    bool RunFrame();
    bool QuitRequested() const;
    void Shutdown();

    engine::Runtime& Runtime() { return *_runtime; }
    /// The recording of this run's input (open when RecordFile was given).
    InputRecorder& Recorder() { return *_recorder; }
    /// Seconds of unscaled time a headless frame advances.
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

private:
    void OpenDisplay();
    float NextFrameSeconds();

    GameOptions _options;
    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<InputRecorder> _recorder;
    bool _started = false;
    int64_t _frames = 0;
    double _lastWallTime = -1.0;
};

}  // namespace content
