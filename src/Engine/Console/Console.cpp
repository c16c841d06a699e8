/*
 * Runs text commands against the game, from a script, from added lines or from standard input. All
 * three feed one queue under a mutex; Tick takes lines from it until a command asks to wait, and
 * later ticks count the wait down before going on. A handler returns a CommandResult, which Apply
 * turns into a wait, a continuation, a quit or a counted error. The dump, a JSON picture of the
 * scenes plus registered sections, is what expect and waituntil read. Waits use the unscaled
 * clock, so they also end while the game is paused.
 */
#include "Engine/Console/Console.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "Engine/Console/ConsoleArgs.h"
#include "Engine/Core/Assets.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/UIConsole.h"

namespace engine {
namespace {

struct CommandEntry {
    std::string Usage;
    Console::Handler Run;
};

// A static inside a function is built on first use, so commands can be registered from static
// initialisers in other files whatever order those run in. DumpSections works the same way.
std::map<std::string, CommandEntry>& Commands() {
    static std::map<std::string, CommandEntry> commands;
    return commands;
}

std::map<std::string, std::function<nlohmann::json()>>& DumpSections() {
    static std::map<std::string, std::function<nlohmann::json()>> sections;
    return sections;
}

// Walks the hierarchy depth first. "tag" and "children" are left out when there is nothing to
// tell, so a JSON pointer to the children of a leaf object finds nothing rather than an empty
// list.
nlohmann::json DumpObject(const GameObject& object) {
    nlohmann::json node;
    node["name"] = object.Name();
    node["active"] = object.ActiveInHierarchy();
    if (object.Tag() != "Untagged") node["tag"] = object.Tag();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.Components()) {
        // Left out by address, not by type name, so only the object's own transform is skipped.
        if (component.get() == &object.GetTransform()) continue;
        std::string type = component->TypeName();
        if (!component->Enabled()) type += " (disabled)";
        components.push_back(type);
    }
    node["components"] = components;
    if (!object.Children().empty()) {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : object.Children()) children.push_back(DumpObject(*child));
        node["children"] = children;
    }
    return node;
}

// Keys the console can press and hold, by name.
CommandResult KeyCommand(const Console::Args& args, bool press, bool release) {
    if (args.size() < 2) return CommandResult::Fail("usage: key NAME");
    if (auto extra = console::ExtraArguments(args, 1, "key NAME")) return *extra;
    const KeyCode key = KeyCodeFromName(args[1]);
    if (key == KeyCode::None) return CommandResult::Fail("unknown key '" + args[1] + "'");
    // Both flags set means a tap. With one flag, the key changes once and stays that way until
    // another command changes it.
    if (press && release) {
        // A tap: down for one frame, up before the next, between frames as a finger's would
        // be, so a recording of it replays the same.
        Input::InjectKey(key, true);
        // The release is a continuation that Tick runs one frame later, before it takes the next
        // script line.
        return CommandResult::FramesThen(1, [key] {
            Input::InjectKey(key, false);
            return CommandResult::Next();
        });
    }
    Input::InjectKey(key, press);
    return CommandResult::Next();
}

/// The words of a script as a JSON value: numbers, true, false and null as such, the rest text.
nlohmann::json ParseValue(const std::string& word) {
    // The last argument turns exceptions off, so a word that is not JSON comes back as discarded
    // and is kept as text. 3 becomes a number and Win stays a string; [1] stays text too, since
    // arrays and objects are refused. Split has already removed quotes, so "3" in quotes is still
    // a number.
    nlohmann::json value = nlohmann::json::parse(word, nullptr, false);
    return value.is_discarded() || value.is_object() || value.is_array() ? nlohmann::json(word) : value;
}

// Numbers are compared as doubles with a tolerance, so an integer 2 equals 2.0 and a float 0.1,
// stored as 0.100000001, matches 0.1 in a script. Other types must be equal exactly.
bool SameValue(const nlohmann::json& found, const nlohmann::json& wanted) {
    if (found.is_number() && wanted.is_number()) {
        return std::abs(found.get<double>() - wanted.get<double>()) < 1e-4;
    }
    return found == wanted;
}

// A pointer with bad syntax makes the constructor throw; here that becomes a message in error and
// an empty result.
std::optional<nlohmann::json::json_pointer> ReadPointer(const std::string& text, std::string& error) {
    try {
        return nlohmann::json::json_pointer(text);
    } catch (const nlohmann::json::exception&) {
        error = "'" + text + "' is not a JSON pointer (it starts with '/': /game/result)";
        return std::nullopt;
    }
}

/// Why the dump has nothing at the pointer, with the section that does hold it when one does.
std::string NothingAt(const nlohmann::json& dump, const std::string& pointer) {
    std::string hint;
    for (const auto& [section, value] : dump.items()) {
        if (!value.is_object()) continue;
        try {
            // Tries the pointer inside each section: if /result is missing but the section game
            // has it, the hint reads "did you mean /game/result?". The first section that fits
            // wins.
            if (value.contains(nlohmann::json::json_pointer(pointer))) {
                hint = " (did you mean /" + section + pointer + "?)";
                break;
            }
        } catch (const nlohmann::json::exception&) {
        }
    }
    return "nothing found" + hint;
}

/// The part of the dump a pointer reads: only its own section when it names one (building the
/// scene tree every frame of a long wait would cost more than the game), else the whole dump.
nlohmann::json DumpFor(const nlohmann::json::json_pointer& pointer) {
    if (!pointer.empty()) {
        // Cuts out the first part of the pointer: in /game/result the next slash is at 5, so 4
        // characters from position 1 give "game". Without a second slash the length is huge and
        // substr stops at the end of the text.
        const std::string section = pointer.to_string().substr(1, pointer.to_string().find('/', 1) - 1);
        auto found = DumpSections().find(section);
        if (found != DumpSections().end()) {
            // The section is put under its own name, so the same full pointer works on this
            // partial dump and on the whole one.
            nlohmann::json partial;
            try {
                partial[section] = found->second();
            } catch (const std::exception& e) {
                partial[section] = {{"error", e.what()}};
            }
            return partial;
        }
    }
    return Console::Dump();
}

/// Compares the dump's value at the pointer with the wanted one; empty when they agree.
std::optional<std::string> Mismatch(const nlohmann::json& dump, const nlohmann::json::json_pointer& pointer,
                                    const std::string& text, const nlohmann::json& wanted) {
    // Checked first because at() throws when the pointer leads nowhere.
    if (!dump.contains(pointer)) return wanted.dump() + " wanted, " + NothingAt(dump, text);
    const nlohmann::json& found = dump.at(pointer);
    if (SameValue(found, wanted)) return std::nullopt;
    return wanted.dump() + " wanted, " + found.dump() + " found";
}

CommandResult Expect(const Console::Args& args) {
    if (args.size() != 3) return CommandResult::Fail("usage: expect /json/pointer VALUE");
    std::string error;
    const auto pointer = ReadPointer(args[1], error);
    if (!pointer) return CommandResult::Fail(error);
    // The dump is built now, so the value is the one at this moment in the frame; waituntil is the
    // command that gives it time to change.
    if (auto differs = Mismatch(DumpFor(*pointer), *pointer, args[1], ParseValue(args[2]))) {
        return CommandResult::Fail(args[1] + ": " + *differs);
    }
    return CommandResult::Next();
}

/// Starts a line queued by "repeat": one script line run again, not a line of its own.
const std::string kRepeatMark = "\x01";

constexpr double kDefaultWaitUntilSeconds = 60.0;
constexpr double kLongestWaitSeconds = 24.0 * 3600.0;
// The same day at 60 frames a second.
constexpr double kLongestWaitFrames = kLongestWaitSeconds * 60.0;

// What a running waituntil keeps between frames. Deadline is a moment on the unscaled clock;
// Timeout is the length in seconds, kept only for the message.
struct WaitUntil {
    nlohmann::json::json_pointer Pointer;
    std::string Text;
    nlohmann::json Wanted;
    double Deadline = 0.0;
    double Timeout = 0.0;
};

// Checks once a frame on the unscaled clock, so a paused game still times out.
CommandResult WaitUntilStep(const std::shared_ptr<WaitUntil>& w) {
    // The value is looked at before the deadline, so one that turns up in the very last frame
    // still counts.
    const auto differs = Mismatch(DumpFor(w->Pointer), w->Pointer, w->Text, w->Wanted);
    if (!differs) return CommandResult::Next();
    if (Time::UnscaledTime() >= w->Deadline) {
        return CommandResult::Fail(w->Text + ": " + w->Wanted.dump() + " not seen within " +
                                   fmt::format("{:g}", w->Timeout) + " s (" + *differs + ")");
    }
    // The continuation holds the shared pointer, which keeps the state alive until the wait ends.
    // Each call returns to Tick first, so a long wait does not nest calls.
    return CommandResult::FramesThen(1, [w] { return WaitUntilStep(w); });
}

CommandResult WaitUntilCommand(const Console::Args& args) {
    if (args.size() < 3 || args.size() > 4) {
        return CommandResult::Fail("usage: waituntil /json/pointer VALUE [TIMEOUT_SECONDS]");
    }
    std::string error;
    const auto pointer = ReadPointer(args[1], error);
    if (!pointer) return CommandResult::Fail(error);
    double timeout = kDefaultWaitUntilSeconds;
    if (args.size() == 4) {
        char* end = nullptr;
        timeout = std::strtod(args[3].c_str(), &end);
        // The range is written as a negated "inside" test so that NaN, which fails every
        // comparison, is refused as well.
        if (end == args[3].c_str() || *end != '\0' || !(timeout > 0.0 && timeout <= kLongestWaitSeconds)) {
            return CommandResult::Fail("'" + args[3] +
                                       "' is not a time-out in seconds (above 0, at most a day)");
        }
    }
    auto wait = std::make_shared<WaitUntil>(
        WaitUntil{*pointer, args[1], ParseValue(args[2]), Time::UnscaledTime() + timeout, timeout});
    // The first check is made at once, so a value that already fits costs no frame.
    return WaitUntilStep(wait);
}

std::optional<float>& FrameSecondsSlot() {
    static std::optional<float> seconds;
    return seconds;
}

// Accepts text only when all of it is a finite number: "1x" leaves something unread, and "1e999"
// overflows to infinity. Empty text needs its own test, because strtod then stops at the
// terminator just as after a full read.
std::optional<double> Finite(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// Raw touches as a recording writes them: finger, then the point from the top-left.
CommandResult TouchCommand(const Console::Args& args, InputEvent::Kind kind) {
    if (args.size() != 4) return CommandResult::Fail("usage: " + args[0] + " FINGER X Y");
    const auto finger = Finite(args[1]);
    const auto x = Finite(args[2]);
    const auto y = Finite(args[3]);
    if (!finger || *finger < 0 || *finger > 63 || *finger != std::floor(*finger)) {
        return CommandResult::Fail("'" + args[1] + "' is not a finger number from 0 to 63");
    }
    if (!x || !y) return CommandResult::Fail("'" + args[2] + " " + args[3] + "' is not a screen point");
    // Scripts count Y down from the top and the input counts it up from the bottom: on a screen
    // 720 high, 100 becomes 620. The screen size must therefore be set before the touches that
    // rely on it.
    const glm::vec2 at{static_cast<float>(*x), static_cast<float>(Input::ScreenSize().y - *y)};
    const int id = static_cast<int>(*finger);
    if (kind == InputEvent::Kind::TouchDown) Input::InjectTouchDown(id, at);
    if (kind == InputEvent::Kind::TouchMove) Input::InjectTouchMove(id, at);
    if (kind == InputEvent::Kind::TouchUp) Input::InjectTouchUp(id, at);
    return CommandResult::Next();
}

CommandResult StepCommand(const Console::Args& args) {
    if (args.size() < 2 || args.size() > 3) return CommandResult::Fail("usage: step SECONDS [FRAMES]");
    const auto seconds = Finite(args[1]);
    if (!seconds || *seconds <= 0.0 || *seconds > 1.0) {
        return CommandResult::Fail("'" + args[1] + "' is not a frame time (above 0, at most 1 s)");
    }
    double frames = 1;
    if (args.size() == 3) {
        const auto n = Finite(args[2]);
        if (!n || *n < 1 || *n > 1e7 || *n != std::floor(*n)) {
            return CommandResult::Fail("'" + args[2] + "' is not a number of frames");
        }
        frames = *n;
    }
    // The frame time stays set after these frames have run; a later step replaces it. FrameSeconds
    // hands it out, and it is empty until the first step.
    FrameSecondsSlot() = static_cast<float>(*seconds);
    return CommandResult::Frames(static_cast<int>(frames));
}

void RegisterBuiltIns() {
    // The command table is shared by all consoles. Without this guard a second Console would put
    // the built-ins back over commands that had since been registered under the same names.
    static bool done = false;
    if (done) return;
    done = true;
    Console::Register("wait", "wait SECONDS  (simulated, unscaled)", [](const Console::Args& a) {
        if (a.size() < 2) return CommandResult::Fail("usage: wait SECONDS");
        if (auto extra = console::ExtraArguments(a, 1, "wait SECONDS")) return *extra;
        const auto seconds = console::ParseFinite(a[1]);
        if (!seconds) return CommandResult::Fail("wait: '" + a[1] + "' is not a number");
        // A wait past the limit is a typo, and one that never ends would hang the run.
        if (*seconds < 0.0 || *seconds > kLongestWaitSeconds) {
            return CommandResult::Fail(fmt::format("wait: {} must lie in [0, {}] seconds", a[1], kLongestWaitSeconds));
        }
        return CommandResult::Seconds(*seconds);
    });
    Console::Register("frames", "frames N", [](const Console::Args& a) {
        if (a.size() < 2) return CommandResult::Fail("usage: frames N");
        if (auto extra = console::ExtraArguments(a, 1, "frames N")) return *extra;
        const auto frames = console::ParseFinite(a[1]);
        if (!frames || *frames != std::floor(*frames))
            return CommandResult::Fail("frames: '" + a[1] + "' is not a whole number");
        // The limit is 5184000 frames, which fits the int it is cast to below.
        if (*frames < 0.0 || *frames > kLongestWaitFrames) {
            return CommandResult::Fail(fmt::format("frames: {} must lie in [0, {}]", a[1], kLongestWaitFrames));
        }
        return CommandResult::Frames(static_cast<int>(*frames));
    });
    Console::Register("key", "key NAME  (press and release)",
                      [](const Console::Args& a) { return KeyCommand(a, true, true); });
    Console::Register("keydown", "keydown NAME  (hold)",
                      [](const Console::Args& a) { return KeyCommand(a, true, false); });
    Console::Register("keyup", "keyup NAME",
                      [](const Console::Args& a) { return KeyCommand(a, false, false); });
    Console::Register("quit", "quit", [](const Console::Args& a) {
        if (auto extra = console::ExtraArguments(a, 0, "quit")) return *extra;
        return CommandResult{CommandResult::Kind::Quit};
    });
    Console::Register("touchdown", "touchdown FINGER X Y  (a raw finger down; X Y from the top-left)",
                      [](const Console::Args& a) { return TouchCommand(a, InputEvent::Kind::TouchDown); });
    Console::Register("touchmove", "touchmove FINGER X Y",
                      [](const Console::Args& a) { return TouchCommand(a, InputEvent::Kind::TouchMove); });
    Console::Register("touchup", "touchup FINGER X Y",
                      [](const Console::Args& a) { return TouchCommand(a, InputEvent::Kind::TouchUp); });
    Console::Register("step", "step SECONDS [FRAMES]  (run frames with this time step, as recorded)",
                      StepCommand);
    Console::Register("screen", "screen WIDTH HEIGHT  (the screen size a recording was made at)",
                      [](const Console::Args& a) {
                          const char* usage = "usage: screen WIDTH HEIGHT (pixels, 1 to 16384)";
                          if (a.size() != 3) return CommandResult::Fail(usage);
                          // Text that is not a number becomes 0 and so fails the lower bound
                          // below. Fractions pass and are cut off: 800.9 gives 800.
                          const double w = Finite(a[1]).value_or(0.0);
                          const double h = Finite(a[2]).value_or(0.0);
                          if (w < 1 || h < 1 || w > 16384 || h > 16384) return CommandResult::Fail(usage);
                          Input::SetScreenSize({static_cast<int>(w), static_cast<int>(h)});
                          return CommandResult::Next();
                      });
    Console::Register("expect", "expect /json/pointer VALUE  (in the dump; fails the script when it differs)",
                      Expect);
    Console::Register("waituntil",
                      "waituntil /json/pointer VALUE [TIMEOUT]  (default 60 s; fails on time-out)",
                      WaitUntilCommand);
    RegisterUICommands();
}

}  // namespace

Console::Console() : _out(&std::cout) {
    RegisterBuiltIns();
}

std::optional<float> Console::FrameSeconds() {
    return FrameSecondsSlot();
}

Console::~Console() {
    std::lock_guard lock(_mutex);
    _inputOpen = false;
}

// A name registered twice keeps the last handler. "dump", "repeat" and "echo" are handled in Run
// before the table is searched, so a handler under one of those names is not reached.
void Console::Register(const std::string& name, const std::string& usage, Handler handler) {
    Commands()[name] = {usage, std::move(handler)};
}

void Console::AddDumpSection(const std::string& name, std::function<nlohmann::json()> provider) {
    DumpSections()[name] = std::move(provider);
}

nlohmann::json Console::Dump() {
    nlohmann::json dump;
    dump["frame"] = Time::FrameCount();
    dump["time"] = Time::TimeSinceStart();
    dump["unscaledTime"] = Time::UnscaledTime();
    dump["timeScale"] = Time::TimeScale();
    Scene* active = SceneManager::GetActiveScene();
    dump["activeScene"] = active ? active->Name() : "";
    nlohmann::json scenes = nlohmann::json::array();
    for (Scene* scene : SceneManager::LoadedScenes()) {
        nlohmann::json s;
        s["name"] = scene->Name();
        nlohmann::json objects = nlohmann::json::array();
        for (const auto& root : scene->RootObjects()) objects.push_back(DumpObject(*root));
        s["objects"] = objects;
        scenes.push_back(s);
    }
    dump["scenes"] = scenes;
    // Sections are written last, so one named like a built-in key, such as "time", replaces it. A
    // provider that throws leaves an "error" entry in its place and the rest of the dump survives.
    for (const auto& [name, provider] : DumpSections()) {
        try {
            dump[name] = provider();
        } catch (const std::exception& e) {
            dump[name] = {{"error", e.what()}};
        }
    }
    return dump;
}

bool Console::LoadScript(const std::string& path) {
    std::string why;
    const auto text = Assets::ReadText(path, &why);
    if (!text) {
        Log::Error("Console: cannot read the script '{}': {}", path, why);
        return false;
    }
    std::istringstream in(*text);
    std::string line;
    // The file is already read, so the lock is held only while lines are appended. Blank lines and
    // comments are queued too, because Run counts them to keep error messages on the script's line
    // numbers.
    std::lock_guard lock(_mutex);
    while (std::getline(in, line)) _lines.push_back(line);
    return true;
}

void Console::AddLine(const std::string& line) {
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
}

void Console::StartReadingStdin() {
    {
        std::lock_guard lock(_mutex);
        // Set before the thread starts; otherwise Finished could return true before the first line
        // had been read.
        _inputOpen = true;
    }
    // Detached on purpose: a blocked read of standard input must never hold up quitting.
    std::thread([this] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(_mutex);
            if (!_inputOpen) return;
            _lines.push_back(line);
        }
        std::lock_guard lock(_mutex);
        // End of input: from here on Finished depends only on what is still queued or waiting.
        _inputOpen = false;
    }).detach();
}

bool Console::Waiting() const {
    // A negative _waitUntil means no timed wait. The small slack keeps rounding in the summed
    // clock from costing one more frame when the time is just reached.
    return _waitFrames > 0 || (_waitUntil >= 0.0 && Time::UnscaledTime() < _waitUntil - 1e-9);
}

bool Console::Finished() const {
    // The lock is for the queue and the input flag, which the reading thread also changes.
    std::lock_guard lock(_mutex);
    return _lines.empty() && !_inputOpen && !Waiting() && !_then;
}

void Console::Tick() {
    // A wait of N frames ends on the Nth tick after the one that set it: after "frames 1" the very
    // next tick counts down to 0 and goes on.
    if (_waitFrames > 0) {
        --_waitFrames;
        if (_waitFrames > 0) return;
    }
    if (_waitUntil >= 0.0) {
        if (Time::UnscaledTime() < _waitUntil - 1e-9) return;
        _waitUntil = -1.0;
    }
    while (_then && !_quit) {
        auto then = std::move(_then);
        // Cleared before the call, because Apply may store a new continuation and a moved-from
        // function has no defined content.
        _then = nullptr;
        CommandResult next;
        try {
            next = then();
        } catch (const std::exception& e) {
            next = CommandResult::Fail(e.what());
        }
        Apply(_thenName, std::move(next));
        // A wait of 0 seconds also stops here or below, since _waitUntil is then set; it lasts
        // until the next tick.
        if (_waitFrames > 0 || _waitUntil >= 0.0) return;
    }
    while (!_quit) {
        std::string line;
        {
            std::lock_guard lock(_mutex);
            if (_lines.empty()) return;
            // The line is taken out under the lock but run without it: Run locks the same mutex
            // for "repeat", and the reading thread should not have to wait for a command to
            // finish.
            line = std::move(_lines.front());
            _lines.pop_front();
        }
        Run(line);
        if (_waitFrames > 0 || _waitUntil >= 0.0) return;
    }
}

// Splits at blanks outside quotes. Quotes are dropped and only switch the mode, so a"b c"d is the
// one word ab cd, and an unclosed quote runs to the end of the line. A carriage return counts as a
// blank, which lets scripts with Windows line ends work.
Console::Args Console::Split(const std::string& line) {
    Args words;
    std::string current;
    bool quoted = false;
    bool any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word as begun even if nothing follows, so "" gives an empty argument instead
            // of none.
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any) words.push_back(current);
            current.clear();
            any = false;
        } else {
            current.push_back(c);
            any = true;
        }
    }
    if (any) words.push_back(current);
    return words;
}

void Console::Run(const std::string& text) {
    const bool repeated = text.starts_with(kRepeatMark);
    const std::string line = repeated ? text.substr(1) : text;
    // Counted before the check for blank lines and comments, so the number matches the script.
    // Copies queued by "repeat" do not count.
    if (!repeated) ++_lineNumber;
    Args args = Split(line);
    if (args.empty() || args[0].starts_with("#")) return;
    const std::string& name = args[0];
    if (name == "dump") {
        // An indent of 2 gives readable output; -1 puts the whole dump on one line, so a program
        // reading the output gets one dump per line. Any other argument than "pretty" is a file
        // name, and the file is overwritten.
        const std::string text = Dump().dump(args.size() > 1 && args[1] == "pretty" ? 2 : -1);
        if (args.size() > 1 && args[1] != "pretty") {
            std::ofstream file(args[1]);
            if (!file) {
                ++_errors;
                Log::Error("Console line {}: dump: cannot write '{}'", _lineNumber, args[1]);
                return;
            }
            file << text << "\n";
        } else {
            *_out << text << std::endl;
        }
        return;
    }
    if (name == "repeat") {
        constexpr long kMostRepeats = 100000;
        long times = 0;
        char* end = nullptr;
        if (args.size() >= 2) times = std::strtol(args[1].c_str(), &end, 10);
        // The size test must come first: without a count, end is still null and must not be read.
        if (args.size() < 3 || end == args[1].c_str() || *end != '\0' || times < 1 || times > kMostRepeats) {
            ++_errors;
            Log::Error("Console line {}: repeat: usage: repeat N COMMAND (N from 1 to {})", _lineNumber,
                       kMostRepeats);
            if (_stopOnError) _quit = true;
            return;
        }
        // The command's own text, quotes and all, after "repeat N".
        const size_t at = line.find(args[1], line.find("repeat") + 6) + args[1].size();
        // In repeat 3 key "A B" the count ends at position 8, so the command starts at 9 and keeps
        // its quotes for the later Split. The copies go to the front of the queue and run before
        // the rest of the script. A nested repeat multiplies: repeat 2 repeat 3 key A taps six
        // times.
        const std::string command = line.substr(line.find_first_not_of(" \t", at));
        std::lock_guard lock(_mutex);
        // Marked as repeats, so errors in them, and the lines after, keep the script's numbers.
        for (long i = 0; i < times; ++i) _lines.push_front(kRepeatMark + command);
        return;
    }
    if (name == "echo") {
        std::string text;
        for (size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
        *_out << text << std::endl;
        return;
    }
    auto it = Commands().find(name);
    if (it == Commands().end()) {
        ++_errors;
        Log::Error("Console line {}: unknown command '{}'", _lineNumber, name);
        if (_stopOnError) _quit = true;
        return;
    }
    CommandResult result;
    try {
        result = it->second.Run(args);
    } catch (const std::exception& e) {
        result = CommandResult::Fail(e.what());
    }
    // Told before Apply, and only about commands from the table that did not fail at once; a
    // failure in a later continuation comes after this call. Each repeated copy is reported
    // separately, without its mark.
    if (result.What != CommandResult::Kind::Error && _listener) _listener(name, line);
    Apply(name, std::move(result));
}

void Console::Apply(const std::string& name, CommandResult result) {
    switch (result.What) {
        case CommandResult::Kind::Next:
            break;
        case CommandResult::Kind::WaitFrames:
            _waitFrames = static_cast<int>(result.Amount);
            break;
        case CommandResult::Kind::WaitSeconds:
            // Turned into a moment on the unscaled clock, which Tick compares against.
            _waitUntil = Time::UnscaledTime() + result.Amount;
            break;
        case CommandResult::Kind::Quit:
            // Both loops in Tick test this flag, so lines still in the queue are not run.
            _quit = true;
            break;
        case CommandResult::Kind::Error:
            ++_errors;
            Log::Error("Console line {}: {}: {}", _lineNumber, name, result.Message);
            if (_stopOnError) _quit = true;
            // Returns before the continuation is stored, so a failed command ends here and the
            // script goes on with its next line unless it stops on errors.
            return;
    }
    if (result.Then) {
        // Kept so that an error in a later frame still names the command that started the wait.
        _thenName = name;
        _then = std::move(result.Then);
    }
}

}  // namespace engine
