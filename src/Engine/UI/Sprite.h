// A picture for an Image: a texture the renderer knows, the part of it to show, its size
// in pixels (for preserve-aspect and native size), and the borders a sliced image keeps
// unstretched (rounded corners).
#pragma once

#include "Engine/Render/DrawList2D.h"

#include <glm/glm.hpp>

namespace engine {

struct Sprite {
    TextureId Texture = 0;
    glm::vec4 UvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    glm::vec2 Size{0.0f};                       // pixels; zero = unknown (no aspect to keep)
    glm::vec4 Border{0.0f};                     // pixels: left, bottom, right, top
};

}  // namespace engine
