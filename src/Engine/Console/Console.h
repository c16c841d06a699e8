// The automation console: drives the game without a person, from a script file or
// standard input, one command a line ("tap PanelMain/OnClickQuickPlay", "wait 2.5",
// "frames 10", "key space", "dump", "quit"). Waits are in simulated time. Generic checks
// read the whole dump ("expect /game/result win", "waituntil /game/over true 70"), and
// "repeat N COMMAND" runs a line N times. Touch commands (tap, press, release, drag) come
// from the UI module.
// Engine modules and the game register their own commands and dump sections.
#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What a command asks of the console after it ran.
struct CommandResult {
    enum class Kind { Next, WaitFrames, WaitSeconds, Quit, Error };
    Kind What = Kind::Next;
    double Amount = 0.0;
    std::string Message;
    /// Runs once the wait is over, before the next line (a finger lifted a frame after the
    /// press); its own result is handled the same way.
    std::function<CommandResult()> Then;

    static CommandResult Next() { return {}; }
    static CommandResult Frames(int n) { return {Kind::WaitFrames, static_cast<double>(n), {}, {}}; }
    static CommandResult Seconds(double s) { return {Kind::WaitSeconds, s, {}, {}}; }
    static CommandResult Fail(std::string message) { return {Kind::Error, 0.0, std::move(message), {}}; }
    static CommandResult FramesThen(int n, std::function<CommandResult()> then) {
        return {Kind::WaitFrames, static_cast<double>(n), {}, std::move(then)};
    }
};

class Console {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<CommandResult(const Args& args)>;

    Console();
    ~Console();

    /// Adds or replaces a command for every console.
    static void Register(const std::string& name, const std::string& usage, Handler handler);
    /// Adds a section to the dump's JSON (e.g. "game": the selected game and controller).
    static void AddDumpSection(const std::string& name, std::function<nlohmann::json()> provider);
    static nlohmann::json Dump();

    /// Queues the lines of a script file; false (logged) when it cannot be read.
    bool LoadScript(const std::string& path);
    void AddLine(const std::string& line);
    /// Reads commands from standard input on a thread of its own.
    void StartReadingStdin();
    /// Where dump and echo write (standard output by default).
    void SetOutput(std::ostream* out) { _out = out; }

    /// Runs queued lines until one waits; call once before each frame.
    void Tick();
    bool QuitRequested() const { return _quit; }
    /// Nothing queued, nothing waiting, and no more input coming.
    bool Finished() const;
    int ErrorCount() const { return _errors; }
    /// Hears every command line that ran without failing (the input recorder keeps some).
    void SetCommandListener(std::function<void(const std::string& name, const std::string& line)> listener) {
        _listener = std::move(listener);
    }
    /// Stops at the first failing command (scenario tests) instead of going on.
    void SetStopOnError(bool stop) { _stopOnError = stop; }

    /// The time step the script asked for ("step"), which a headless loop uses for its
    /// frames; empty when no script asked.
    static std::optional<float> FrameSeconds();

    /// Splits a line into words; "double quotes" keep spaces.
    static Args Split(const std::string& line);

private:
    bool Waiting() const;
    void Run(const std::string& text);
    void Apply(const std::string& name, CommandResult result);

    mutable std::mutex _mutex;
    std::deque<std::string> _lines;
    bool _inputOpen = false;
    bool _quit = false;
    bool _stopOnError = false;
    int _errors = 0;
    int _waitFrames = 0;
    double _waitUntil = -1.0;
    std::ostream* _out;
    int _lineNumber = 0;
    std::string _thenName;
    std::function<CommandResult()> _then;
    std::function<void(const std::string&, const std::string&)> _listener;
};

}  // namespace engine
