// The green light, red light mini-game as the game flow instantiates it: the template
// "MiniGame_GreenLightRedLight" (the catalog's _gamePrefab) with its controller, field,
// doll, player, bots, sky, camera and panels; and the console commands that drive it.
#pragma once

#include <string>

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

/// Registers the template, the "play" and "waitlight" commands and the dump section (idempotent).
void RegisterGreenLightRedLight();

}  // namespace content::greenlight
