// Checks shared by the console's commands: numbers written in full and finite, and the
// number of words a command takes, so that a mistyped script fails with a message instead
// of doing something else in silence.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Console/Console.h"

namespace engine::console {

/// A finite number written in full ("2.5", "-1", "1e3"); nullopt for "abc", "1x", "inf", "nan".
std::optional<double> ParseFinite(std::string_view text);

/// A failure when the command got more than `most` words after its name, else nullopt.
std::optional<CommandResult> ExtraArguments(const Console::Args& args, size_t most, std::string_view usage);

}  // namespace engine::console
