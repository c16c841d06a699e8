// The UI kit's pictures, drawn in code: white shapes that images tint (a nine-sliced rounded
// box, a disc, a soft shadow) and the gold coin. Each is made once per renderer and made
// again when a new renderer starts (tests open several).
#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "Engine/UI/Sprite.h"

namespace content::ui {

/// A white rounded box with 40-pixel corners, sliced so it keeps them at any size.
engine::Sprite RoundedSprite();
/// A white antialiased disc.
engine::Sprite CircleSprite();
/// A soft-edged black box for drop shadows, sliced like RoundedSprite.
engine::Sprite ShadowSprite();
/// A gold coin with a rim and a shine.
engine::Sprite CoinSprite();

/// A white 128-pixel square whose opacity is alpha(p), p from -1 to 1 with y up, sampled 4x4
/// a pixel for smooth edges; painted into cache once per renderer. The pictures of panels
/// (the shop's, the result panels') are drawn with it.
engine::Sprite CoverageSprite(engine::TextureId& cache, const std::function<float(glm::vec2)>& alpha);

}  // namespace content::ui
