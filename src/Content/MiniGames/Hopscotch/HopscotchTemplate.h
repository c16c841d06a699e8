// The glass bridge as the game flow instantiates it: the template "MiniGame_Hopscotch" (the
// catalog's _gamePrefab) with its controller, bridge, platforms, player, queue of bots, sky,
// camera and panels; its dump section and autoplayer.
#pragma once

#include "Content/MiniGames/Seam/MiniGameSeam.h"

namespace engine {
class GameObject;
}

namespace content::hopscotch {

inline constexpr const char* kTemplateName = "MiniGame_Hopscotch";

struct TemplateOptions {
    int BotCount = 14;
    /// Without the panels, camera, sky and scenery, for benches that only simulate the rules.
    bool Presentation = true;
};

/// Builds the whole game under root (what the template does).
void BuildHopscotch(engine::GameObject& root, const TemplateOptions& options = {});

/// Registers the template (idempotent).
void RegisterHopscotch();

/// The game's own dump section: the steps, the player's step and what has shattered.
nlohmann::json Dump();

/// Its line in the mini-game table.
MiniGameSeam Seam();

}  // namespace content::hopscotch
