#include "Content/MiniGames/TugOfWar/TugOfWarPanels.h"

#include <glm/glm.hpp>
#include <string>

#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventArea.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/TugOfWar/UI/PanelControl.h"
#include "GameAsset/MiniGames/TugOfWar/UI/PanelInfo.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"

namespace content::tugofwar {
namespace {

using engine::GameObject;
namespace kit = content::ui;

constexpr glm::vec2 kBarSize{840.0f, 64.0f};

engine::Image* Rect(GameObject* object, const glm::vec4& color, bool rounded = true) {
    engine::Image* image = rounded ? kit::RoundedBox(object, color) : object->AddComponent<engine::Image>();
    if (!rounded) image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

/// The counters' pill tint, dark enough to read over the bright arena.
constexpr glm::vec4 kPillColor{0.10f, 0.12f, 0.22f, 0.55f};

engine::Text* Pill(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& text, float fontSize) {
    return kit::Pill(parent, name, anchor, position, size, text, fontSize, kPillColor);
}

// ---- The controls ----

void BuildPanelControl(GameObject* canvas) {
    GameObject* object = kit::Fill(canvas, "PanelControl");
    auto* panel = object->AddComponent<MiniGame::TugOfWar::PanelControl>();

    // First, so the drink button above it takes its own touches: every other touch pulls.
    GameObject* tap = kit::Fill(object, "TapArea");
    tap->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto* area = tap->AddComponent<engine::PointerEventArea>();
    area->SetHandlerName("OnTapPull");
    panel->SetTapArea(area);

    engine::Button* drink =
        kit::MakeButton(object, "ButtonEnergyDrink", {1.0f, 0.0f}, {-70.0f, 170.0f}, {330.0f, 170.0f},
                        kit::ButtonStyle::Secondary, "ENERGY x1.5", "OnClickEnergyDrink", panel,
                        [panel] { panel->OnClickEnergyDrink(); });
    if (engine::Transform* label = drink->GetGameObject()->GetTransform().Find("Label")) {
        if (auto* text = label->GetGameObject()->GetComponent<engine::Text>()) text->SetFontSize(50.0f);
    }
    panel->SetBtEnergyDrink(drink->GetGameObject());

    // The tutorial lets every touch through to the tap area: the first tap starts the game.
    GameObject* tutorial = kit::Element(object, "Tutorial", {0.5f, 0.5f}, {0.0f, 20.0f}, {960.0f, 380.0f});
    // Over the pit, clear of both teams, and see-through enough to show the flag behind it.
    Rect(tutorial, {0.10f, 0.12f, 0.22f, 0.5f});
    engine::Text* title = kit::Title(tutorial, "Title", "TAP FAST TO PULL!", {0.5f, 1.0f}, {0.0f, -30.0f},
                                     {900.0f, 120.0f}, 82.0f);
    title->SetRaycastTarget(false);
    engine::Text* hint = kit::Body(tutorial, "Hint",
                                   "Tap anywhere to pull the red flag\nover your green chequered line.\n"
                                   "Stop, and your team falls in the pit!",
                                   {0.5f, 0.5f}, {0.0f, -25.0f}, {900.0f, 190.0f}, 44.0f, kit::kWhite);
    hint->SetAlignment(engine::TextAnchor::MiddleCenter);
    hint->SetRaycastTarget(false);
    engine::Text* keys = kit::Body(tutorial, "Keys", "Space pulls  -  E drinks", {0.5f, 0.0f}, {0.0f, 20.0f},
                                   {900.0f, 70.0f}, 38.0f, {1.0f, 0.86f, 0.35f, 1.0f});
    keys->SetAlignment(engine::TextAnchor::MiddleCenter);
    keys->SetRaycastTarget(false);
    // The title beats like a hurried heart until the first tap.
    engine::Tween::Scale(&title->GetGameObject()->GetTransform(), 1.08f, 0.35f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    panel->SetTutorial(tutorial);
}

// ---- The info panel ----

void BuildBar(GameObject* object, MiniGame::TugOfWar::PanelInfo* panel) {
    GameObject* bar = kit::Element(object, "ProgressBG", {0.5f, 1.0f}, {0.0f, -290.0f}, kBarSize);
    Rect(bar, {0.10f, 0.12f, 0.22f, 0.7f});
    // The tense quarters at both ends, the calm half between them.
    const float quarter = 0.25f * kBarSize.x;
    const glm::vec2 inner{quarter - 8.0f, kBarSize.y - 16.0f};
    Rect(kit::Element(bar, "TenseLeft", {0.0f, 0.5f}, {8.0f, 0.0f}, inner), {0.93f, 0.26f, 0.28f, 1.0f});
    Rect(kit::Element(bar, "Calm", {0.5f, 0.5f}, {0.0f, 0.0f}, {2.0f * quarter, kBarSize.y - 16.0f}),
         {0.96f, 0.92f, 0.80f, 1.0f}, false);
    Rect(kit::Element(bar, "TenseRight", {1.0f, 0.5f}, {-8.0f, 0.0f}, inner), {0.25f, 0.80f, 0.40f, 1.0f});
    Rect(kit::Element(bar, "Centre", {0.5f, 0.5f}, {0.0f, 0.0f}, {6.0f, kBarSize.y - 16.0f}),
         {0.10f, 0.12f, 0.22f, 0.5f}, false);
    // What each end means.
    kit::Label(kit::Element(bar, "PitLabel", {0.0f, 0.0f}, {0.0f, -56.0f}, {240.0f, 56.0f}), "PIT", 40.0f,
               {1.0f, 0.55f, 0.55f, 1.0f})
        ->SetRaycastTarget(false);
    kit::Label(kit::Element(bar, "WinLabel", {1.0f, 0.0f}, {0.0f, -56.0f}, {240.0f, 56.0f}), "WIN", 40.0f,
               {0.55f, 1.0f, 0.60f, 1.0f})
        ->SetRaycastTarget(false);
    // The marker: a white knob with the rope's red ribbon in it.
    GameObject* marker = kit::Element(bar, "Marker", {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
    auto* knob = marker->AddComponent<engine::Image>();
    knob->SetSprite(kit::CircleSprite());
    knob->SetColor(kit::kWhite);
    knob->SetRaycastTarget(false);
    GameObject* dot = kit::Element(marker, "Ribbon", {0.5f, 0.5f}, {0.0f, 0.0f}, {54.0f, 54.0f});
    auto* ribbon = dot->AddComponent<engine::Image>();
    ribbon->SetSprite(kit::CircleSprite());
    ribbon->SetColor({0.95f, 0.18f, 0.22f, 1.0f});
    ribbon->SetRaycastTarget(false);
    panel->SetProgressBG(engine::RectTransform::Of(bar));
    panel->SetProgressBar(engine::RectTransform::Of(marker));
}

void BuildPanelInfo(GameObject* canvas, engine::BoxCollider* myDeadZone) {
    GameObject* object = kit::Fill(canvas, "PanelInfo");
    auto* panel = object->AddComponent<MiniGame::TugOfWar::PanelInfo>();
    panel->SetTimeRemainTxt(
        Pill(object, "Time", {0.5f, 1.0f}, {0.0f, -140.0f}, {300.0f, 110.0f}, "01:00", 74.0f));
    panel->SetPlayerCountTxt(
        Pill(object, "Count", {0.0f, 1.0f}, {60.0f, -140.0f}, {250.0f, 110.0f}, "0/0", 60.0f));
    BuildBar(object, panel);
    panel->SetDeadZone(myDeadZone);

    GameObject* tense = kit::Element(object, "Tense", {0.5f, 1.0f}, {0.0f, -420.0f}, {620.0f, 110.0f});
    Rect(tense, {0.93f, 0.26f, 0.28f, 0.92f});
    kit::Label(kit::Fill(tense, "Label"), "THE ROPE IS TENSE!", 58.0f, kit::kWhite, true)
        ->SetRaycastTarget(false);
    tense->SetActive(false);
    panel->SetTenseWarning(tense);
}

}  // namespace

void BuildPanels(GameObject* root, engine::BoxCollider* myDeadZone) {
    engine::Canvas* canvas = kit::MakeCanvas("MiniGameUIManager", kit::kPanelSortOrder - 1, root);
    GameObject* object = canvas->GetGameObject();
    BuildPanelControl(object);
    BuildPanelInfo(object, myDeadZone);
    // Last, so that the registry it builds when it wakes finds every panel above.
    object->AddComponent<MiniGameUIManager>();
}

}  // namespace content::tugofwar
