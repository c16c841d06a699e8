// Builders of the game's look, for every panel of every screen: the canvas, the dim
// backdrop, rounded cards, chunky buttons bound to a handler name (so the console can
// "tap PanelMain/OnClickPlay"), outlined titles, body texts, the coin counter and progress
// bars. Sizes are UI units of the 1080x1920 portrait reference. A typical modal panel:
//
//   GameObject* root = Fill(uiManagerObject, "PanelWin");       // a child of the UIManager
//   auto* panel = root->AddComponent<PanelWin>();
//   Backdrop(root);
//   Image* card = Card(root, "Card", {900, 1100});
//   CardHeader(card->GetGameObject(), "YOU WIN!");
//   MakeButton(card->GetGameObject(), "ButtonContinue", {0.5f, 0.0f}, {0, 80}, {560, 150},
//              ButtonStyle::Primary, "CONTINUE", "OnClickContinue", panel, [panel] { ... });
//   PanelAnimations::Attach(panel, PanelAnimation::Pop, "Card");  // then: tap PanelWin/OnClickContinue
#pragma once

#include "Content/UI/Kit/KitSprites.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace content::ui {

// ---- Palette ----
inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kInk{0.16f, 0.18f, 0.30f, 1.0f};        // body text
inline const glm::vec4 kOutline{0.10f, 0.12f, 0.22f, 0.9f};    // title and caption outlines
inline const glm::vec4 kCardColor{1.0f, 0.98f, 0.94f, 1.0f};   // warm white
inline const glm::vec4 kHeaderColor{0.98f, 0.55f, 0.20f, 1.0f};
inline const glm::vec4 kGreen{0.30f, 0.78f, 0.30f, 1.0f};
inline const glm::vec4 kBlue{0.22f, 0.58f, 0.98f, 1.0f};
inline const glm::vec4 kRed{0.93f, 0.30f, 0.28f, 1.0f};
inline const glm::vec4 kYellow{1.0f, 0.76f, 0.16f, 1.0f};
inline const glm::vec4 kGold{1.0f, 0.84f, 0.20f, 1.0f};
inline const glm::vec4 kTrack{0.16f, 0.18f, 0.30f, 0.35f};     // empty part of a bar

/// Draw orders: game panels, then overlays above them, then the scene fade on top.
inline constexpr int kPanelSortOrder = 10;
inline constexpr int kOverlaySortOrder = 50;
inline constexpr int kFadeSortOrder = 1000;

enum class ButtonStyle : int32_t {
    Primary = 0,    // green: the main action (play, continue)
    Secondary = 1,  // blue: other actions
    Danger = 2,     // red: leave, quit, no
    IconRound = 3,  // a yellow disc with a one-glyph caption (close "X", pause "II")
};
const char* ToString(ButtonStyle style);
/// The face colour of a style.
glm::vec4 StyleColor(ButtonStyle style);

// ---- Structure ----
/// A screen-space canvas (a root object unless parent is given) with the 1080x1920 reference.
engine::Canvas* MakeCanvas(const std::string& name, int sortOrder = kPanelSortOrder, engine::GameObject* parent = nullptr);
/// An empty element under parent: anchor and pivot at `anchor` (0..1 of the parent).
engine::GameObject* Element(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size);
/// An empty element that fills its parent.
engine::GameObject* Fill(engine::GameObject* parent, const std::string& name);

// ---- Surfaces ----
/// A full-screen dark veil that swallows touches to what lies behind the panel.
engine::Image* Backdrop(engine::GameObject* parent, float alpha = 0.6f);
/// A rounded, tinted image on object (sliced, so the corners stay round).
engine::Image* RoundedBox(engine::GameObject* object, const glm::vec4& color);
/// A rounded card with a soft shadow, centred at position: an object named `name` holding
/// "Shadow" and "Face". Contents go on the returned face's object; animate `name` (e.g.
/// PanelAnimations::Attach(panel, PanelAnimation::Pop, name)) to move the card as one.
engine::Image* Card(engine::GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 position = {0, 0},
                    const glm::vec4& color = kCardColor);
/// A coloured band across the top of a card's face, with a title on it.
engine::Text* CardHeader(engine::GameObject* card, const std::string& title, float height = 160.0f,
                         const glm::vec4& color = kHeaderColor);

// ---- Texts ----
/// A label filling object; outlined labels stay readable over the 3D scene.
engine::Text* Label(engine::GameObject* object, const std::string& text, float fontSize, const glm::vec4& color,
                    bool outline = true);
/// A big white outlined title.
engine::Text* Title(engine::GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, float fontSize = 96.0f);
/// Body text in ink, wrapped to its rectangle.
engine::Text* Body(engine::GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, float fontSize = 54.0f, const glm::vec4& color = kInk);

/// A dark rounded pill behind an outlined white label, for a game's counters over its
/// scene; each game tints it to stay readable over its own backdrop.
engine::Text* Pill(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& text, float fontSize, const glm::vec4& color);

// ---- Controls ----
/// A chunky button with a darker lip and a caption. The handler runs on a tap and its name
/// is recorded for the console ("OnClickPlay", tapped as "PanelName/OnClickPlay").
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, ButtonStyle style, const std::string& caption, const std::string& handlerName,
                           const void* owner, std::function<void()> handler);

struct CoinCounter {
    engine::GameObject* Root = nullptr;
    engine::Image* Icon = nullptr;
    engine::Text* Amount = nullptr;
};
/// A dark pill with the gold coin on its left and the amount on its right.
CoinCounter MakeCoinCounter(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size = {360.0f, 110.0f});

struct ProgressBar {
    engine::GameObject* Root = nullptr;
    engine::Image* Track = nullptr;
    /// A horizontal fill: set its fill amount (0..1).
    engine::Image* Fill = nullptr;
};
ProgressBar MakeProgressBar(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, const glm::vec4& color = kGreen);

}  // namespace content::ui
