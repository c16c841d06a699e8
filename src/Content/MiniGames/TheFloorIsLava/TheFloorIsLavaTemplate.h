// The floor is lava as the game flow instantiates it: the template "MiniGame_TheFloorIsLava"
// (the catalog's _gamePrefab) with its controller, course over the lava, player, bots,
// follow camera, sky, music and panels; its dump section and autoplayer.
#pragma once

#include <nlohmann/json.hpp>

#include "Content/MiniGames/Seam/MiniGameSeam.h"

namespace engine {
class GameObject;
}

namespace content::lava {

inline constexpr const char* kTemplateName = "MiniGame_TheFloorIsLava";

struct TemplateOptions {
    int BotCount = 12;
    /// Finishing places.
    int Places = 6;
    /// Without the panels, camera, sky, music and moving lava, for benches that only
    /// simulate the rules.
    bool Presentation = true;
};

/// Builds the whole game under root (what the template does).
void BuildTheFloorIsLava(engine::GameObject& root, const TemplateOptions& options = {});

/// Registers the template (idempotent).
void RegisterTheFloorIsLava();

/// The game's own dump section: the places, the bridges and where the player stands.
nlohmann::json Dump();

/// Its line in the mini-game table.
MiniGameSeam Seam();

}  // namespace content::lava
