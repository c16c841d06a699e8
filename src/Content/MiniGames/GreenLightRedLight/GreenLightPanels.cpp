/*
 * Lays out the game's on-screen interface and wires it to the components that run it. BuildPanels
 * makes one canvas and fills it with the joystick controls, the shield button and the info panel.
 * The two builders for the game's own panels follow one pattern: make an object that fills the
 * canvas, add the panel component to it, then create the widgets as children and hand them over
 * through setters. Nothing is kept here afterwards; the object tree holds it all.
 */
#include "Content/MiniGames/GreenLightRedLight/GreenLightPanels.h"

#include <glm/glm.hpp>

#include "Content/MiniGames/GreenLightRedLight/GreenLightSprites.h"
#include "Content/UI/Controls/ControlPanels.h"
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/GreenLightRedLight/UI/PanelControl.h"
#include "GameAsset/MiniGames/GreenLightRedLight/UI/PanelInfo.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"

namespace content::greenlight {
namespace {

using engine::GameObject;
namespace kit = content::ui;

// Raycasts are off unless asked for, so a picture that only decorates does not catch touches meant
// for a control. The colour tints the sprite; white shows it as painted.
engine::Image* AddImage(GameObject* object, const engine::Sprite& sprite, const glm::vec4& color,
                        bool raycast = false) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

/// The counters' pill tint, dark enough to read over the bright field.
constexpr glm::vec4 kPillColor{0.10f, 0.12f, 0.22f, 0.55f};

engine::Text* Pill(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& text, float fontSize) {
    return kit::Pill(parent, name, anchor, position, size, text, fontSize, kPillColor);
}

// ---- The shield ----

void BuildPanelControl(GameObject* canvas) {
    GameObject* object = kit::Fill(canvas, "PanelControl");
    auto* panel = object->AddComponent<MiniGame::GreenLightRedLight::PanelControl>();
    // Anchored to the bottom right corner, 90 in from the edge and 500 up. The callback captures
    // panel as a raw pointer, which holds because the button is a child of the object that carries
    // the panel.
    engine::Button* shield = kit::MakeButton(object, "ButtonShield", {1.0f, 0.0f}, {-90.0f, 500.0f},
                                             {260.0f, 140.0f}, kit::ButtonStyle::Secondary, "SHIELD",
                                             "OnClickShield", panel, [panel] { panel->OnClickShield(); });
    panel->SetButtonShield(shield->GetGameObject());
}

// ---- The info panel ----

void BuildPanelInfo(GameObject* canvas) {
    GameObject* object = kit::Fill(canvas, "PanelInfo");
    auto* panel = object->AddComponent<MiniGame::GreenLightRedLight::PanelInfo>();

    panel->SetTimeRemainTxt(
        Pill(object, "Time", {0.5f, 1.0f}, {0.0f, -150.0f}, {300.0f, 120.0f}, "01:00", 78.0f));
    panel->SetPlayerCountTxt(
        Pill(object, "Count", {0.0f, 1.0f}, {60.0f, -150.0f}, {250.0f, 120.0f}, "0/0", 64.0f));

    GameObject* lamp = kit::Element(object, "Light", {0.5f, 1.0f}, {0.0f, -290.0f}, {170.0f, 170.0f});
    // One image serves both phases: it starts on the green picture, and the panel gets both
    // sprites to swap between.
    panel->SetLightColor(AddImage(lamp, GreenLamp(), kit::kWhite));
    panel->SetLightSprites(GreenLamp(), RedLamp());

    kit::ProgressBar bar = kit::MakeProgressBar(object, "GreenLightCoolDown", {0.5f, 1.0f}, {0.0f, -480.0f},
                                                {420.0f, 34.0f}, kit::kGreen);
    bar.Fill->SetFillAmount(0.0f);
    panel->SetGreenLightCoolDown(bar.Fill);

    // Below the doll, so the player sees her turn.
    GameObject* warning = kit::Element(object, "Warning", {0.5f, 0.5f}, {0.0f, -170.0f}, {860.0f, 150.0f});
    // Both the box and its label let touches through, as they cover the middle of the screen while
    // the player may be holding to run.
    kit::RoundedBox(warning, {0.93f, 0.22f, 0.26f, 0.92f})->SetRaycastTarget(false);
    kit::Label(kit::Fill(warning, "Label"), "RED LIGHT! FREEZE!", 76.0f, kit::kWhite, true)
        ->SetRaycastTarget(false);
    // Hidden until the panel shows it; the tutorial below is left active and so shows from the
    // start.
    warning->SetActive(false);
    panel->SetWarning(warning);

    GameObject* tutorial = kit::Element(object, "Tutorial", {0.5f, 0.5f}, {0.0f, -200.0f}, {960.0f, 330.0f});
    kit::RoundedBox(tutorial, {0.10f, 0.12f, 0.22f, 0.62f})->SetRaycastTarget(false);
    kit::Title(tutorial, "Title", "HOLD TO RUN", {0.5f, 1.0f}, {0.0f, -30.0f}, {860.0f, 120.0f}, 84.0f);
    kit::Body(tutorial, "Hint", "Cross the finish line.\nFreeze when the light is red!", {0.5f, 0.0f},
              {0.0f, 30.0f}, {920.0f, 170.0f}, 50.0f, kit::kWhite)
        ->SetAlignment(engine::TextAnchor::MiddleCenter);
    panel->SetTutorial(tutorial);
}

}  // namespace

void BuildPanels(GameObject* root) {
    engine::Canvas* canvas = kit::MakeCanvas("MiniGameUIManager", kit::kPanelSortOrder - 1, root);
    GameObject* object = canvas->GetGameObject();
    content::controls::BuildPanelUniversal3rdPersonControl(object);
    BuildPanelControl(object);
    BuildPanelInfo(object);
    // Last, so that the registry it builds when it wakes finds every panel above.
    object->AddComponent<MiniGameUIManager>();
}

}  // namespace content::greenlight
