// The green light, red light mini-game as the game flow instantiates it: the template
// "MiniGame_GreenLightRedLight" (the catalog's _gamePrefab) with its controller, field,
// doll, player, bots, sky, camera and panels; its console command, dump and autoplayer.
#pragma once

#include <string>

#include "Content/MiniGames/Seam/MiniGameSeam.h"

namespace engine {
class GameObject;
}

namespace content::greenlight {

inline constexpr const char* kTemplateName = "MiniGame_GreenLightRedLight";

struct TemplateOptions {
    int BotCount = 20;
    /// Without the panels and camera, for benches that only simulate the rules.
    bool Presentation = true;
};

/// Builds the whole game under root (what the template does).
void BuildGreenLightRedLight(engine::GameObject& root, const TemplateOptions& options = {});

/// Registers the template and the "waitlight" command (idempotent).
void RegisterGreenLightRedLight();

/// The game's own dump section: the light, the shield and the player's run.
nlohmann::json Dump();

/// Its line in the mini-game table.
MiniGameSeam Seam();

}  // namespace content::greenlight
