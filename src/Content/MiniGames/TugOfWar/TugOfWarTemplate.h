// The tug-of-war mini-game as the game flow instantiates it: the template "MiniGame_TugOfWar"
// (the catalog's _gamePrefab) with its controller, arena, the rope on its battle object, the
// two teams, sky, camera and panels; its dump section and autoplayer.
#pragma once

#include "Content/MiniGames/Seam/MiniGameSeam.h"

namespace engine {
class GameObject;
}

namespace content::tugofwar {

inline constexpr const char* kTemplateName = "MiniGame_TugOfWar";

struct TemplateOptions {
    /// Without the panels, camera and sky, for benches that only simulate the rules.
    bool Presentation = true;
};

/// Builds the whole game under root (what the template does).
void BuildTugOfWar(engine::GameObject& root, const TemplateOptions& options = {});

/// Registers the template (idempotent).
void RegisterTugOfWar();

/// The game's own dump section: the rope, the player's strength and the teams.
nlohmann::json Dump();

/// Its line in the mini-game table.
MiniGameSeam Seam();

}  // namespace content::tugofwar
