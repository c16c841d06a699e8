// The one place a mini-game plugs into the game: the table of built games, each with its
// template, its own console commands, its own dump section and its autoplayer. A new game
// is its two folders (rules in GameAsset, template in Content) and one line in MiniGames.cpp.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "GameAsset/SO/MiniGameMode.h"

namespace MiniGame {
class AutoPlayer;
}

namespace content {

struct MiniGameSeam {
    MiniGameMode Mode;
    /// The template's name, the catalog's _gamePrefab.
    std::string_view Template;
    /// Registers the template and the game's own console commands; called once.
    void (*Register)();
    /// The name of the game's own dump section ("greenLight").
    std::string_view DumpSection;
    /// What is the game's own while it runs; an empty object when it is not running.
    nlohmann::json (*Dump)();
    /// The policy that plays the player's side at a skill in [0, 1].
    std::unique_ptr<MiniGame::AutoPlayer> (*MakeAutoPlayer)(float skill);
};

/// The autoplayer factory of a seam: a fresh Policy (an AutoPlayer) at the skill.
template <class Policy>
std::unique_ptr<MiniGame::AutoPlayer> MakeAutoPlayer(float skill) {
    return std::make_unique<Policy>(skill);
}

/// Every built game, in catalog order.
const std::vector<MiniGameSeam>& MiniGameSeams();
/// The seam of a mode; null when that game is not built.
const MiniGameSeam* FindMiniGameSeam(MiniGameMode mode);
/// The catalog's modes whose game is not built yet; empty once all six exist.
const std::vector<MiniGameMode>& MiniGamesNotBuiltYet();

/// Registers every game of the table with its dump section and autoplayer, the `play`
/// command and the `game` dump section (idempotent).
void RegisterMiniGames();

/// The `game` dump section: what every game fills the same way (mode, started, over,
/// result, timeLeft, playersAlive, playerAlive) and the game flow's state.
nlohmann::json DumpRunningGame();

}  // namespace content
