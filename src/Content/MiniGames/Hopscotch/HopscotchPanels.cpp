/*
 * Lays out the glass bridge's on-screen interface from code, on one canvas under the template's
 * root. BuildPanels makes the canvas, hangs the info panel and the control panel on it, and adds
 * the MiniGameUIManager once both exist. Each panel component is created first and then handed the
 * widgets it will drive through its setters. Taps travel the other way: a button's callback calls
 * straight into PanelControl.
 */
#include "Content/MiniGames/Hopscotch/HopscotchPanels.h"

#include <glm/glm.hpp>

#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/Hopscotch/UI/PanelControl.h"
#include "GameAsset/MiniGames/Hopscotch/UI/PanelInfo.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"

namespace content::hopscotch {
namespace {

using engine::GameObject;
namespace kit = content::ui;

/// The counters' pill tint, dark enough to read over the night sky.
constexpr glm::vec4 kPillColor{0.08f, 0.08f, 0.20f, 0.6f};

// Wraps the kit's pill so that the counters share one tint; the returned text is what a panel
// keeps in order to rewrite the number later.
engine::Text* Pill(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& text, float fontSize) {
    return kit::Pill(parent, name, anchor, position, size, text, fontSize, kPillColor);
}

// The strings given here are placeholders that fix the look until PanelInfo writes to the two
// texts. Both pills are anchored to the top edge and hang 150 units below it, the time in the
// middle and the count at the left.
void BuildPanelInfo(GameObject* canvas) {
    GameObject* object = kit::Fill(canvas, "PanelInfo");
    auto* panel = object->AddComponent<MiniGame::Hopscotch::PanelInfo>();
    panel->SetTimeRemainTxt(
        Pill(object, "Time", {0.5f, 1.0f}, {0.0f, -150.0f}, {300.0f, 120.0f}, "01:00", 78.0f));
    panel->SetPlayerCountTxt(
        Pill(object, "Count", {0.0f, 1.0f}, {60.0f, -150.0f}, {250.0f, 120.0f}, "0/0", 64.0f));
}

/// The full-screen card shown before the start: what the game is and how to play; a tap
/// anywhere (or space / Enter) sets the bridge up.
GameObject* BuildTapToStart(GameObject* parent, MiniGame::Hopscotch::PanelControl* panel) {
    // The overlay fills its parent, and its veil image is the button's target graphic, so the
    // whole area is the button and not just the card.
    GameObject* overlay = kit::Fill(parent, "TapToStart");
    auto* veil = overlay->AddComponent<engine::Image>();
    veil->SetColor({0.04f, 0.03f, 0.12f, 0.35f});
    auto* button = overlay->AddComponent<engine::Button>();
    button->SetTargetGraphic(veil);
    button->Bind("TapToStart", panel, [panel] { panel->TapToStart(); });

    GameObject* card = kit::Element(overlay, "Card", {0.5f, 0.5f}, {0.0f, -120.0f}, {960.0f, 640.0f});
    // The box, title, rules and tap label have their raycasts turned off so that they don't catch
    // a tap meant for the veil behind them. Anything added to the card needs the same, or it would
    // leave a dead spot.
    kit::RoundedBox(card, {0.10f, 0.10f, 0.24f, 0.82f})->SetRaycastTarget(false);
    kit::Title(card, "Title", "GLASS BRIDGE", {0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 130.0f}, 96.0f)
        ->SetRaycastTarget(false);
    engine::Text* rules = kit::Body(
        card, "Rules",
        "One glass of each pair breaks!\nWatch the glowing path, then jump\nLEFT or RIGHT to cross.\n"
        "X-RAY shows the path once.",
        {0.5f, 0.5f}, {0.0f, -10.0f}, {900.0f, 300.0f}, 52.0f, kit::kWhite);
    rules->SetAlignment(engine::TextAnchor::MiddleCenter);
    rules->SetRaycastTarget(false);
    GameObject* tap = kit::Element(card, "Tap", {0.5f, 0.0f}, {0.0f, 70.0f}, {700.0f, 110.0f});
    kit::Label(tap, "TAP TO START", 76.0f, kit::kYellow, true)->SetRaycastTarget(false);
    // Minus one loops with Yoyo makes an endless pulse: 0.6 up to 1.08 times the size and 0.6
    // back, so one beat lasts 1.2.
    engine::Tween::Scale(&tap->GetTransform(), 1.08f, 0.6f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
    return overlay;
}

// The component comes first because the button callbacks capture its pointer; the setters then
// give it the objects it has to switch.
void BuildPanelControl(GameObject* canvas) {
    GameObject* object = kit::Fill(canvas, "PanelControl");
    auto* panel = object->AddComponent<MiniGame::Hopscotch::PanelControl>();

    // The two jump buttons share this parent, so PanelControl can show or hide them together
    // through one object. The X-ray button, the hint and the start card hang outside it and keep
    // their own visibility.
    GameObject* content = kit::Fill(object, "Content");
    kit::MakeButton(content, "ButtonLeft", {0.0f, 0.0f}, {50.0f, 60.0f}, {420.0f, 180.0f},
                    kit::ButtonStyle::Primary, "< LEFT", "OnClickJumpLeft", panel,
                    [panel] { panel->OnClickJumpLeft(); });
    kit::MakeButton(content, "ButtonRight", {1.0f, 0.0f}, {-50.0f, 60.0f}, {420.0f, 180.0f},
                    kit::ButtonStyle::Primary, "RIGHT >", "OnClickJumpRight", panel,
                    [panel] { panel->OnClickJumpRight(); });
    panel->SetContent(content);

    engine::Button* xRay = kit::MakeButton(object, "ButtonXRay", {1.0f, 0.0f}, {-50.0f, 280.0f},
                                           {270.0f, 120.0f}, kit::ButtonStyle::Secondary, "X-RAY",
                                           "OnClickXRay", panel, [panel] { panel->OnClickXRay(); });
    // Greyed out until play starts and once spent.
    xRay->DisabledColor = {0.42f, 0.44f, 0.52f, 0.75f};
    panel->SetBtXRay(xRay);

    GameObject* hint = kit::Element(object, "PreviewHint", {0.5f, 0.0f}, {0.0f, 90.0f}, {940.0f, 150.0f});
    kit::RoundedBox(hint, {0.20f, 0.70f, 0.48f, 0.9f})->SetRaycastTarget(false);
    kit::Label(kit::Fill(hint, "Label"), "REMEMBER THE GLOWING PATH!", 54.0f, kit::kWhite, true)
        ->SetRaycastTarget(false);
    // Built hidden, since the banner belongs to the preview; PanelControl gets the reference and
    // can turn it on.
    hint->SetActive(false);
    panel->SetPreviewHint(hint);

    panel->SetTapToStart(BuildTapToStart(object, panel));
}

}  // namespace

void BuildPanels(GameObject* root) {
    // One below the kit's panel order, so canvases at that order sort above this one.
    engine::Canvas* canvas = kit::MakeCanvas("MiniGameUIManager", kit::kPanelSortOrder - 1, root);
    GameObject* object = canvas->GetGameObject();
    BuildPanelInfo(object);
    BuildPanelControl(object);
    // Last, so that the registry it builds when it wakes finds every panel above.
    object->AddComponent<MiniGameUIManager>();
}

}  // namespace content::hopscotch
