// The six candy shapes of sugar honeycomb, drawn in code: each outline is a closed path
// around the candy's centre, counter-clockwise and star-shaped about it (every ray from
// the centre crosses it once), so the ring of outer pieces can be cut along rays. Also the
// geometry of those pieces and the shapes' preview pictures for the selection panel.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Engine/UI/Sprite.h"

namespace content::honeycomb {

struct ShapeDef {
    std::string Template;  // the candy template, the catalog's _honeycombPrefab
    std::string Preview;   // the picture's name, the catalog's _previewSpr
    std::vector<glm::vec2> Outline;
    float NeedleSpeed = 1.0f;
};

/// The candy's radius; the outlines fit well inside it.
inline constexpr float kCandyRadius = 2.6f;
/// Wedges of outer pieces around the candy, broken two at a time (opposite each other).
inline constexpr int kPieceCount = 8;

const std::vector<ShapeDef>& Shapes();
/// The shape of a candy template or a preview name; null when there is none.
const ShapeDef* FindShape(const std::string& templateOrPreview);

/// The distance from the centre to the outline along the ray at the angle (radians).
float RadiusAt(const std::vector<glm::vec2>& outline, float angle);
/// True when the points go once round the centre counter-clockwise, each further on than the last.
bool IsStarShaped(const std::vector<glm::vec2>& outline);
/// The outer piece between two angles (radians, a0 < a1): the candy's rim outside, the
/// outline inside.
std::vector<glm::vec2> WedgePiece(const std::vector<glm::vec2>& outline, float a0, float a1,
                                  float outerRadius = kCandyRadius);

/// The shape pressed into a small amber candy, for the selection panel (made once).
engine::Sprite PreviewSprite(const ShapeDef& shape);

}  // namespace content::honeycomb
