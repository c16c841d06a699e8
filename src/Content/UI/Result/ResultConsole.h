// Console commands for driving and checking the result panels from a script:
//   endgame win|lose   decides the running game at once (the panel follows 2.5 s later)
//   organic on|off     sets whether the install counts as organic (the advert layouts)
//   results            prints one line "results {...}": coins, skins, the skin offer
//   expect PTR VALUE   fails the script unless the results value at a JSON pointer equals
//                      VALUE ("expect /coins 300", "expect /panels/unlockCard/caption Free")
// and a "results" section in the console's dump.
#pragma once

#include <nlohmann/json.hpp>

namespace content {

/// Registers the commands and the dump section (idempotent).
void RegisterResultConsole();

/// The coin balance, the unlocked skins, the skin offer's saved keys, the win and loss
/// counts and the result panels on screen.
nlohmann::json DumpResults();

}  // namespace content
