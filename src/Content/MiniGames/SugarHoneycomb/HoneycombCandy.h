// The candy templates of sugar honeycomb, one per shape ("Honeycomb_Star" ...): a round
// amber candy whose ring of outer pieces surrounds the pressed shape, the needle with its
// trail and sparks, and the cracks a bad tap shows.
#pragma once

#include "Content/MiniGames/SugarHoneycomb/HoneycombShapes.h"

namespace engine {
class GameObject;
}

namespace content::honeycomb {

/// Builds the candy of the shape under root (what its template does).
void BuildCandy(engine::GameObject& root, const ShapeDef& shape);

/// Only the look of the shape's candy, with no rules: what waits on the tray before play.
void BuildCandyLook(engine::GameObject& root, const ShapeDef& shape);

/// Registers every shape's candy template (idempotent).
void RegisterCandies();

}  // namespace content::honeycomb
