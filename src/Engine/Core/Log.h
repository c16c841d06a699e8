// The engine's debug log: three levels, formatted with fmt, written through spdlog to stderr.
// Tests attach a LogCapture to read what was logged.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int32_t { Info = 0, Warning = 1, Error = 2 };
const char* ToString(LogLevel level);

struct LogMessage {
    LogLevel Level;
    std::string Text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Error, format, std::forward<Args>(args)...);
    }

    /// Lowest level written to stderr; captures always see everything.
    static void SetConsoleLevel(LogLevel level);
    /// Silences stderr entirely (benchmarks, the quiet console mode).
    static void SetConsoleEnabled(bool enabled);

private:
    // Formats on the stack: a line of ordinary length is logged without reaching the heap.
    template <typename... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
        Write(level, std::string_view(line.data(), line.size()));
    }
};

/// Collects every message logged while it lives. Nested captures all receive each message.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogMessage>& Messages() const { return _messages; }
    /// True when some message of the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { _messages.clear(); }

private:
    friend class Log;
    std::vector<LogMessage> _messages;
};

}  // namespace engine
