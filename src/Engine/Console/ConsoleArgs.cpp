/*
 * Parses command numbers strictly and turns surplus words into a failed CommandResult.
 */
#include "Engine/Console/ConsoleArgs.h"

#include <charconv>
#include <cmath>

namespace engine::console {

std::optional<double> ParseFinite(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and stops early on "1x", so both need checks here.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<CommandResult> ExtraArguments(const Console::Args& args, size_t most, std::string_view usage) {
    // args[0] is the command name: with most = 1, a third word fails.
    if (args.size() <= most + 1) return std::nullopt;
    std::string extra;
    for (size_t i = most + 1; i < args.size(); ++i) extra += (extra.empty() ? "'" : " '") + args[i] + "'";
    return CommandResult::Fail("unexpected " + extra + " (usage: " + std::string(usage) + ")");
}

}  // namespace engine::console
