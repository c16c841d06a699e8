// The breaking ice mini-game as the game flow instantiates it: the template
// "MiniGame_BreakingIce" (the catalog's _gamePrefab) with its controller, the ice floor over
// dark water, the player, the bots, the sky, the music, the camera and the panels; its dump
// and autoplayer.
#pragma once

#include "Content/MiniGames/Seam/MiniGameSeam.h"

namespace engine {
class GameObject;
}

namespace content::breakingice {

inline constexpr const char* kTemplateName = "MiniGame_BreakingIce";

struct TemplateOptions {
    int BotCount = 12;
    /// Without the panels, camera, sky and music, for benches that only simulate the rules.
    bool Presentation = true;
};

/// Builds the whole game under root (what the template does).
void BuildBreakingIce(engine::GameObject& root, const TemplateOptions& options = {});

/// Registers the template and the pieces it makes at run time (idempotent).
void RegisterBreakingIce();

/// The game's own dump section: the floor's phase, the cubes warned and dropped, the
/// player's cube.
nlohmann::json Dump();

/// Its line in the mini-game table.
MiniGameSeam Seam();

}  // namespace content::breakingice
