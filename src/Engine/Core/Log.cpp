#include "Engine/Core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex Mutex;
    std::vector<LogCapture*> Captures;
    LogLevel ConsoleLevel = LogLevel::Info;
    bool ConsoleEnabled = true;
    std::shared_ptr<spdlog::logger> Logger;

    spdlog::logger& Get() {
        if (!Logger) {
            Logger = spdlog::stderr_color_mt("feather");
            Logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
            Logger->set_level(spdlog::level::info);
        }
        return *Logger;
    }
};

LogState& State() {
    static LogState state;
    return state;
}

// Longer lines are cut: a runaway script or file must not flood the log.
constexpr size_t kMaxLineBytes = 4096;

// Control characters from scripts and files would forge or garble lines (a newline starts a
// fake entry, an escape sequence recolours the terminal), so they are written as escapes.
void Sanitise(std::string_view text, std::string& out) {
    out.clear();
    size_t i = 0;
    for (; i < text.size() && out.size() < kMaxLineBytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7f) {
            out.push_back(static_cast<char>(c));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            fmt::format_to(std::back_inserter(out), "\\x{:02x}", c);
        }
    }
    if (i < text.size()) {
        // A cut inside a UTF-8 sequence backs off to its first byte, so the line stays valid text.
        auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
        if (continuation(text[i])) {
            while (!out.empty() && continuation(out.back())) {
                out.pop_back();
                --i;
            }
            if (!out.empty()) {
                out.pop_back();
                --i;
            }
        }
        fmt::format_to(std::back_inserter(out), " ... ({} more bytes)", text.size() - i);
    }
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "Unknown";
}

void Log::Write(LogLevel level, std::string_view raw) {
    // One kept buffer per thread: it grows to the longest line once and is reused after.
    thread_local std::string text = [] {
        std::string buffer;
        buffer.reserve(kMaxLineBytes + 64);
        return buffer;
    }();
    Sanitise(raw, text);
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    for (LogCapture* capture : state.Captures) {
        capture->_messages.push_back({level, text});
    }
    if (!state.ConsoleEnabled || level < state.ConsoleLevel) {
        return;
    }
    auto& logger = state.Get();
    switch (level) {
        case LogLevel::Info: logger.info("{}", text); break;
        case LogLevel::Warning: logger.warn("{}", text); break;
        case LogLevel::Error: logger.error("{}", text); break;
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().Mutex);
    State().ConsoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().Mutex);
    State().ConsoleEnabled = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().Mutex);
    State().Captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().Mutex);
    auto& captures = State().Captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_messages.begin(), _messages.end(), [&](const LogMessage& m) {
        return m.Level == level && m.Text.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_messages.begin(), _messages.end(),
                       [&](const LogMessage& m) { return m.Text.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(_messages.begin(), _messages.end(), [&](const LogMessage& m) { return m.Level == level; }));
}

}  // namespace engine
