/*
 * Builds the game's touch controls and counters on one canvas. Each panel builder fills an object
 * over the canvas, adds the panel component to it, creates the widgets, and passes those the panel
 * works with to it through setters. Clicks go the other way, through callbacks that call the
 * panel's methods. The shared joystick panel comes first, with its own jump button switched off,
 * and the manager component is added after all panels.
 */
#include "Content/MiniGames/TheFloorIsLava/LavaPanels.h"

#include <fmt/format.h>

#include <glm/glm.hpp>

#include "Content/UI/Controls/ControlPanels.h"
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/TheFloorIsLava/UI/PanelControl.h"
#include "GameAsset/MiniGames/TheFloorIsLava/UI/PanelInfo.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"

namespace content::lava {
namespace {

using engine::GameObject;
namespace kit = content::ui;

// Where the joystick panel's own jump button would be: this game's jump button, which also
// starts the game, takes its place.
constexpr glm::vec2 kJumpPosition{-90.0f, 200.0f};
constexpr float kJumpSize = 260.0f;

/// The counters' pill tint, dark enough to read over the bright lava.
constexpr glm::vec4 kPillColor{0.14f, 0.06f, 0.08f, 0.62f};

// Returns the text inside the pill, which is what the info panel's setters take.
engine::Text* Pill(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& text, float fontSize) {
    return kit::Pill(parent, name, anchor, position, size, text, fontSize, kPillColor);
}

// Here the number of places only fills the hint's sentence, written once at build time; it sets no
// limit on finishers.
void BuildPanelControl(GameObject* canvas, int places) {
    GameObject* object = kit::Fill(canvas, "PanelControl");
    auto* panel = object->AddComponent<MiniGame::TheFloorIsLava::PanelControl>();

    // The handler is given both as a name and as a callback, so renaming the method means changing
    // both. The callback holds a bare pointer to the panel, which sits on the button's parent.
    engine::Button* jump = kit::MakeButton(object, "ButtonJump", {1.0f, 0.0f}, kJumpPosition,
                                           {kJumpSize, kJumpSize}, kit::ButtonStyle::IconRound, "JUMP",
                                           "OnClickJump", panel, [panel] { panel->OnClickJump(); });
    // The label scales with the button: 260 * 0.26 gives a font size of 67.6. If the label or its
    // text is not found, the kit's own size stays.
    if (engine::Transform* label = jump->GetGameObject()->GetTransform().Find("Label")) {
        if (auto* text = label->GetGameObject()->GetComponent<engine::Text>())
            text->SetFontSize(kJumpSize * 0.26f);
    }
    // Shares the jump button's corner and side inset but sits 300 units higher, more than that
    // button's height of 260, so the two do not overlap.
    engine::Button* support =
        kit::MakeButton(object, "ButtonSupport", {1.0f, 0.0f}, {-90.0f, 500.0f}, {300.0f, 140.0f},
                        kit::ButtonStyle::Secondary, "BRIDGES", "OnClickSupportButton", panel,
                        [panel] { panel->OnClickSupportButton(); });
    panel->SetSupportBt(support);

    // The card lies across the middle of the screen, so its plate, title and hint all give up
    // raycasts; otherwise they could take touches meant for the controls.
    GameObject* tutorial = kit::Element(object, "Tutorial", {0.5f, 0.5f}, {0.0f, 120.0f}, {980.0f, 470.0f});
    kit::RoundedBox(tutorial, {0.14f, 0.06f, 0.08f, 0.72f})->SetRaycastTarget(false);
    kit::Title(tutorial, "Title", "THE FLOOR IS LAVA!", {0.5f, 1.0f}, {0.0f, -25.0f}, {920.0f, 120.0f}, 80.0f)
        ->SetRaycastTarget(false);
    engine::Text* hint = kit::Body(tutorial, "Hint",
                                   fmt::format("Steer, and JUMP the gaps.\nOnly {} chickens can finish!\n"
                                               "Stuck? BRIDGES, once a game.",
                                               places),
                                   {0.5f, 0.0f}, {0.0f, 30.0f}, {920.0f, 300.0f}, 48.0f, kit::kWhite);
    hint->SetAlignment(engine::TextAnchor::MiddleCenter);
    hint->SetRaycastTarget(false);
    panel->SetTutorial(tutorial);
}

void BuildPanelInfo(GameObject* canvas) {
    GameObject* object = kit::Fill(canvas, "PanelInfo");
    auto* panel = object->AddComponent<MiniGame::TheFloorIsLava::PanelInfo>();
    // The texts given here are only starting values and do not depend on the number of places.
    panel->SetTimeRemainTxt(
        Pill(object, "Time", {0.5f, 1.0f}, {0.0f, -150.0f}, {300.0f, 120.0f}, "01:00", 78.0f));
    panel->SetPlayerCountTxt(
        Pill(object, "Count", {0.0f, 1.0f}, {60.0f, -150.0f}, {250.0f, 120.0f}, "0/0", 64.0f));

    // The places at the finish, gold on a dark plate with its caption above the number.
    GameObject* places = kit::Element(object, "Places", {0.5f, 1.0f}, {0.0f, -290.0f}, {340.0f, 150.0f});
    // The same four numbers as kPillColor, written out again: a new pill tint has to be set here
    // too.
    kit::RoundedBox(places, {0.14f, 0.06f, 0.08f, 0.62f})->SetRaycastTarget(false);
    engine::Text* caption =
        kit::Label(kit::Element(places, "Caption", {0.5f, 1.0f}, {0.0f, -8.0f}, {320.0f, 50.0f}), "PLACES",
                   38.0f, kit::kGold, true);
    caption->SetRaycastTarget(false);
    engine::Text* count =
        kit::Label(kit::Element(places, "Count", {0.5f, 0.0f}, {0.0f, 6.0f}, {320.0f, 90.0f}), "0/0", 72.0f,
                   kit::kWhite, true);
    count->SetRaycastTarget(false);
    panel->SetPlayerFinishTxt(count);
}

}  // namespace

void BuildPanels(GameObject* root, int places) {
    // One step below the kit's panel order, so canvases at that order draw over these controls.
    engine::Canvas* canvas = kit::MakeCanvas("MiniGameUIManager", kit::kPanelSortOrder - 1, root);
    GameObject* object = canvas->GetGameObject();
    // The search below starts at this panel, so it cannot find the new button of the same name.
    // The old one is deactivated rather than destroyed, so references to it stay valid.
    PanelUniversalTopDownControl* controls = content::controls::BuildPanelUniversalTopDownControl(object);
    // This game's own jump button stands in for the joystick panel's.
    if (engine::Transform* jump = controls->GetGameObject()->GetTransform().Find("ButtonJump"))
        jump->GetGameObject()->SetActive(false);
    BuildPanelControl(object, places);
    BuildPanelInfo(object);
    // Last, so that the registry it builds when it wakes finds every panel above.
    object->AddComponent<MiniGameUIManager>();
}

}  // namespace content::lava
