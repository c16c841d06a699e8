// The home screen's building blocks in the game's look: rounded rectangles, labels and big
// pill buttons bound to a handler by name. Kept in one place so the home panels read as
// layouts and can move to the shared UI kit with a small change.
#pragma once

#include "Engine/UI/Sprite.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace content::home {

inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kInk{0.16f, 0.18f, 0.30f, 1.0f};
inline const glm::vec4 kGreen{0.33f, 0.80f, 0.30f, 1.0f};
inline const glm::vec4 kOrange{1.00f, 0.62f, 0.16f, 1.0f};
inline const glm::vec4 kBlue{0.25f, 0.56f, 0.98f, 1.0f};
inline const glm::vec4 kPink{0.96f, 0.36f, 0.56f, 1.0f};
inline const glm::vec4 kRed{0.92f, 0.28f, 0.26f, 1.0f};

/// A white rounded rectangle, tinted by the image colour; made once per renderer.
engine::Sprite RoundedSprite();

/// An empty UI element under parent, placed at anchor (0..1 of the parent) with a size.
engine::GameObject* Element(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size);
/// An element that fills its parent.
engine::GameObject* Fill(engine::GameObject* parent, const std::string& name);
/// A rounded, tinted box.
engine::Image* Box(engine::GameObject* object, const glm::vec4& color, bool rounded = true);
/// A label filling object, outlined for readability over the 3D scene.
engine::Text* Label(engine::GameObject* object, const std::string& text, float size, const glm::vec4& color,
                    bool outline = true);
/// A big pill button with a caption; its handler is recorded as "Owner/Handler".
engine::Button* PillButton(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const glm::vec4& color, const std::string& caption,
                           const std::string& handlerName, const void* owner, std::function<void()> handler);

}  // namespace content::home
