// The sugar honeycomb mini-game as the game flow instantiates it: the template
// "MiniGame_SugarHoneycomb" (the catalog's _gamePrefab) with its controller, the shape
// catalog, the table seen from above, sky, camera and panels; the candy templates; its
// dump section and autoplayer.
#pragma once

#include <memory>

#include "Content/MiniGames/Seam/MiniGameSeam.h"

namespace engine {
class GameObject;
}

namespace MiniGame::SugarHoneycomb {
class ShapeInfoSO;
}

namespace content::honeycomb {

inline constexpr const char* kTemplateName = "MiniGame_SugarHoneycomb";

struct TemplateOptions {
    /// Without the panels and camera, for benches that only simulate the rules.
    bool Presentation = true;
};

/// The shapes catalog from assets/, read once, with each shape's preview picture; null,
/// with a logged error naming the file and field, when it cannot be read.
std::shared_ptr<MiniGame::SugarHoneycomb::ShapeInfoSO> ShapeCatalog();

/// Builds the whole game under root (what the template does).
void BuildSugarHoneycomb(engine::GameObject& root, const TemplateOptions& options = {});

/// Registers the template and the candy templates (idempotent).
void RegisterSugarHoneycomb();

/// The game's own dump section: the step, the needle, the force bar, the pieces and shapes.
nlohmann::json Dump();

/// Its line in the mini-game table.
MiniGameSeam Seam();

}  // namespace content::honeycomb
