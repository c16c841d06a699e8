#include "Content/MiniGames/BreakingIce/BreakingIcePanels.h"

#include <glm/glm.hpp>
#include <string>

#include "Content/UI/Controls/ControlPanels.h"
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/BreakingIce/UI/PanelControl.h"
#include "GameAsset/MiniGames/BreakingIce/UI/PanelInfo.h"
#include "GameAsset/MiniGames/Shared/HideOnGameEvents.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"

namespace content::breakingice {
namespace {

using engine::GameObject;
namespace kit = content::ui;

/// The counters' pill tint, dark enough to read over the bright ice.
constexpr glm::vec4 kPillColor{0.06f, 0.14f, 0.28f, 0.62f};

engine::Text* Pill(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& text, float fontSize) {
    return kit::Pill(parent, name, anchor, position, size, text, fontSize, kPillColor);
}

void BuildPanelInfo(GameObject* canvas) {
    GameObject* object = kit::Fill(canvas, "PanelInfo");
    auto* panel = object->AddComponent<MiniGame::BreakingIce::PanelInfo>();
    panel->SetTimeRemainTxt(
        Pill(object, "Time", {0.5f, 1.0f}, {0.0f, -150.0f}, {300.0f, 120.0f}, "01:00", 78.0f));
    panel->SetPlayerCountTxt(
        Pill(object, "Count", {0.0f, 1.0f}, {60.0f, -150.0f}, {250.0f, 120.0f}, "0/0", 64.0f));

    // Above the middle of the floor, where the chicken starts, so the player sees it under the card.
    GameObject* tutorial = kit::Element(object, "Tutorial", {0.5f, 0.5f}, {0.0f, 340.0f}, {960.0f, 360.0f});
    kit::RoundedBox(tutorial, {0.06f, 0.14f, 0.28f, 0.70f})->SetRaycastTarget(false);
    kit::Title(tutorial, "Title", "STAY ON THE ICE", {0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 120.0f}, 80.0f);
    kit::Body(tutorial, "Hint", "Cracking ice drops into the sea.\nRun to steady ice until the time is up!",
              {0.5f, 0.0f}, {0.0f, 30.0f}, {920.0f, 190.0f}, 48.0f, kit::kWhite)
        ->SetAlignment(engine::TextAnchor::MiddleCenter);
    panel->SetTutorialTxt(tutorial);
}

}  // namespace

void BuildPanels(GameObject* root) {
    engine::Canvas* canvas = kit::MakeCanvas("MiniGameUIManager", kit::kPanelSortOrder - 1, root);
    GameObject* object = canvas->GetGameObject();
    // On screen from the start: its first push (or a steering key) starts the game.
    PanelUniversalTopDownControl* stick = content::controls::BuildPanelUniversalTopDownControl(object);
    // Nobody jumps on the ice: the floor is flat and the holes are for falling in.
    if (engine::Transform* jump = stick->GetGameObject()->GetTransform().Find("ButtonJump")) {
        jump->GetGameObject()->SetActive(false);
    }
    stick->GetGameObject()->AddComponent<MiniGame::HideOnGameOver>();
    kit::Fill(object, "PanelControl")->AddComponent<MiniGame::BreakingIce::PanelControl>();
    BuildPanelInfo(object);
    // Last, so that the registry it builds when it wakes finds every panel above.
    object->AddComponent<MiniGameUIManager>();
}

}  // namespace content::breakingice
