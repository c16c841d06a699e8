/*
 * Builds the start-up and resume screens from the same two steps. BuildSplash makes the canvas
 * with its background and returns the root, and BuildBar adds the bar to that root and returns the
 * parts that move. Those parts are handed through Configure to the component that drives the
 * screen, so nothing here advances the progress. The pictures are created from back to front, so a
 * later one covers an earlier one.
 */
#include "Content/UI/Loading/LoadingScreenBuilder.h"

#include <glm/glm.hpp>
#include <string>

#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Loading/ScreenSprites.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Other/LoadingOpenGame.h"
#include "GameAsset/UI/PanelBack2Game/PanelBack2Game.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;

/// Above every scene's panels and overlays; only the scene fade is drawn over it.
constexpr int kResumeSortOrder = ui::kFadeSortOrder - 10;

// The size of the fill; the track is 24 units larger both ways, 824x80, which leaves a 12-unit rim
// around it.
constexpr float kBarWidth = 800.0f;
constexpr float kBarHeight = 56.0f;
// Heights are measured from the canvas centre with y up, so the title and the bar lie equally far
// above and below the emblem.
constexpr float kTitleY = 560.0f;
constexpr float kBarY = -560.0f;

// Touches are ignored unless asked for, so the sky is the one picture here that takes them.
engine::Image* AddImage(GameObject* object, const engine::Sprite& sprite, glm::vec4 colour,
                        bool raycast = false) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

// The position is an offset from the parent's centre. Unlike the kit's Label, this one creates its
// own object, stays on one line and takes the outline's colour and width from the caller.
engine::Text* AddLabel(GameObject* parent, const char* name, const std::string& text, glm::vec2 position,
                       glm::vec2 size, float fontSize, glm::vec4 outline, float outlineWidth) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform::Of(object)->Place({0.5f, 0.5f}, position, size);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetWrap(false);
    label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    label->SetOutline(true);
    label->OutlineColor = outline;
    label->OutlineWidth = outlineWidth;
    label->SetRaycastTarget(false);
    return label;
}

/// A full-screen canvas with the bright sky, the game's name and the chicken emblem.
GameObject* BuildSplash(GameObject* parent, const char* name, int sortOrder, const char* subtitle) {
    GameObject* root = ui::MakeCanvas(name, sortOrder, parent)->GetGameObject();

    GameObject* sky = GameObject::Create("Background", root);
    RectTransform::Of(sky)->Stretch();
    // The resume screen's background takes every touch, so nothing behind it reacts.
    AddImage(sky, sprites::SkyGradient(), glm::vec4(1.0f), true);

    // Soft sun behind the emblem.
    GameObject* glow = GameObject::Create("Glow", root);
    // The disc is 640 across behind a 480 emblem box, so a pale ring of at least 80 units shows
    // around it.
    RectTransform::Of(glow)->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 640.0f});
    AddImage(glow, ui::CircleSprite(), {1.0f, 0.98f, 0.80f, 0.55f});
    GameObject* emblem = GameObject::Create("Emblem", root);
    RectTransform::Of(emblem)->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 480.0f});
    AddImage(emblem, sprites::ChickenEmblem(), glm::vec4(1.0f))->SetPreserveAspect(true);

    AddLabel(root, "Title", "Feather", {0.0f, kTitleY}, {1000.0f, 260.0f}, 210.0f,
             {0.86f, 0.42f, 0.06f, 1.0f}, 9.0f);
    // A null subtitle leaves the line out and moves nothing else.
    if (subtitle) {
        AddLabel(root, "Subtitle", subtitle, {0.0f, kTitleY - 180.0f}, {1000.0f, 100.0f}, 64.0f,
                 {0.14f, 0.36f, 0.62f, 1.0f}, 4.0f);
    }
    return root;
}

/// The bar: a translucent track, the warm fill growing from the left, the chicken on the
/// fill's leading edge, and the percentage under it.
LoadingBarParts BuildBar(GameObject* parent, const char* caption) {
    LoadingBarParts parts;
    AddLabel(parent, "Caption", caption, {0.0f, kBarY + 110.0f}, {900.0f, 90.0f}, 54.0f,
             {0.14f, 0.36f, 0.62f, 1.0f}, 4.0f);

    GameObject* track = GameObject::Create("LoadingBar", parent);
    RectTransform::Of(track)->Place({0.5f, 0.5f}, {0.0f, kBarY}, {kBarWidth + 24.0f, kBarHeight + 24.0f});
    AddImage(track, sprites::Stadium(), {0.10f, 0.24f, 0.45f, 0.45f});

    GameObject* fillObject = GameObject::Create("LoadingFill", track);
    RectTransform::Of(fillObject)->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kBarWidth, kBarHeight});
    parts.Fill = AddImage(fillObject, sprites::Stadium(), {1.0f, 0.70f, 0.16f, 1.0f});
    parts.Fill->SetType(engine::ImageType::Filled);
    parts.Fill->SetFillMethod(engine::FillMethod::Horizontal);
    parts.Fill->SetFillOrigin(engine::FillOrigin::Left);
    // Empty at first, matching the "0%" text and the icon at x = 0. An amount of 0.25 shows the
    // left 200 of the 800 units, and the icon then belongs at x = 200.
    parts.Fill->SetFillAmount(0.0f);

    // Anchored on the fill's left edge, so x = fill amount times the width is its edge.
    GameObject* icon = GameObject::Create("LoadingIcon", fillObject);
    parts.Icon = RectTransform::Of(icon);
    parts.Icon->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    parts.Icon->SetPivot({0.5f, 0.5f});
    // Nearly three times the bar's height, so the chicken stands out 47 units above and below the
    // fill. With the pivot in its middle, it is centred on the moving edge.
    parts.Icon->SetSizeDelta({150.0f, 150.0f});
    parts.Icon->SetAnchoredPosition({0.0f, 0.0f});
    AddImage(icon, sprites::ChickenEmblem(), glm::vec4(1.0f))->SetPreserveAspect(true);

    parts.Percent = AddLabel(parent, "Percent", "0%", {0.0f, kBarY - 120.0f}, {400.0f, 90.0f}, 60.0f,
                             {0.14f, 0.36f, 0.62f, 1.0f}, 4.0f);
    return parts;
}

}  // namespace

// Has no parent, so the canvas is a root object of the scene. Order 0 keeps it under the game
// panels, which start at 10. The driving component sits on a child object of its own, not on the
// canvas.
LoadingOpenGame* BuildLoadingScreen() {
    GameObject* root = BuildSplash(nullptr, "LoadingCanvas", 0, "Six games. One brave chicken.");
    const LoadingBarParts bar = BuildBar(root, "Loading...");
    auto* loading = GameObject::Create("LoadingOpenGame", root)->AddComponent<LoadingOpenGame>();
    loading->Configure(bar.Fill, bar.Icon, bar.Percent);
    return loading;
}

// The sort order works out at 990, above the overlays at 50 and under the fade at 1000.
PanelBack2Game* BuildPanelBack2Game(GameObject* parent) {
    GameObject* root = BuildSplash(parent, "PanelBack2Game", kResumeSortOrder, "Welcome back!");
    const LoadingBarParts bar = BuildBar(root, "Getting back to the game...");
    // Sits on the root itself, so switching the root on or off takes the picture, the bar and this
    // component together.
    auto* panel = root->AddComponent<PanelBack2Game>();
    panel->Configure(bar.Fill, bar.Icon, bar.Percent);
    // Hidden until the advert policy calls Show() on a return from the background.
    root->SetActive(false);
    return panel;
}

}  // namespace content
