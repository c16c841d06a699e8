#include "Content/UI/InGame/InGamePanelsBuilder.h"

#include <glm/glm.hpp>
#include <string>

#include "Content/UI/InGame/InGameSprites.h"
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/UI/MiniGame/PanelNavigate.h"
#include "GameAsset/UI/MiniGame/PanelPause.h"
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"

namespace content {
namespace {

using engine::GameObject;

constexpr glm::vec2 kPauseButtonSize{150.0f, 150.0f};
/// From the top-right corner, clear of a phone's status bar and rounded corners.
constexpr glm::vec2 kPauseButtonOffset{-115.0f, -150.0f};
constexpr glm::vec2 kCardSize{800.0f, 800.0f};
constexpr glm::vec2 kPillSize{580.0f, 170.0f};
constexpr float kIconSize = 86.0f;

/// A white icon on a kit button, left of its caption (or centred when it has none).
void AddIcon(engine::Button* button, const engine::Sprite& icon, bool beside) {
    GameObject* object = button->GetGameObject();
    const glm::vec2 size = engine::RectTransform::Of(object)->SizeDelta();
    const float x = beside ? -size.x * 0.5f + 95.0f : 0.0f;
    auto* image =
        ui::Element(object, "Icon", {0.5f, 0.5f}, {x, 0.0f}, glm::vec2(beside ? kIconSize : size.y * 0.42f))
            ->AddComponent<engine::Image>();
    image->SetSprite(icon);
    image->SetRaycastTarget(false);
    if (beside) {
        // The caption moves right to make room; the kit's label fills the button.
        if (GameObject* label = object->FindChild("Label")) {
            engine::RectTransform::Of(label)->SetAnchoredPosition({45.0f, 0.0f});
        }
    }
}

}  // namespace

PanelNavigate* BuildPanelNavigate(GameObject* uiManagerObject) {
    // The bar itself takes no touches: the game under it keeps its joystick and taps.
    GameObject* root = ui::Fill(uiManagerObject, "PanelNavigate");
    auto* panel = root->AddComponent<PanelNavigate>();
    engine::Button* pause = ui::MakeButton(root, "ButtonPause", {1.0f, 1.0f}, kPauseButtonOffset,
                                           kPauseButtonSize, ui::ButtonStyle::IconRound, "", kPauseHandler,
                                           panel, [panel] { panel->OnClickPause(); });
    AddIcon(pause, ingame::PauseIcon(), false);
    return panel;
}

PanelPause* BuildPanelPause(GameObject* uiManagerObject) {
    GameObject* root = ui::Fill(uiManagerObject, "PanelPause");
    // The veil dims the paused game and takes every touch meant for it.
    ui::Backdrop(root, 0.62f);
    auto* panel = root->AddComponent<PanelPause>();

    GameObject* face = ui::Card(root, "Board", kCardSize)->GetGameObject();
    ui::CardHeader(face, "Paused", 180.0f, ui::kYellow);
    ui::Body(face, "Hint", "Take a breath, chicken!", {0.5f, 0.5f}, {0.0f, 150.0f},
             {kCardSize.x - 120.0f, 100.0f})
        ->SetWrap(false);
    AddIcon(ui::MakeButton(face, "ButtonResume", {0.5f, 0.5f}, {0.0f, -30.0f}, kPillSize,
                           ui::ButtonStyle::Primary, "Resume", kResumeHandler, panel,
                           [panel] { panel->OnClickClose(); }),
            ingame::PlayIcon(), true);
    AddIcon(ui::MakeButton(face, "ButtonHome", {0.5f, 0.5f}, {0.0f, -240.0f}, kPillSize,
                           ui::ButtonStyle::Secondary, "Home", kPauseHomeHandler, panel,
                           [panel] { panel->OnClickHome(); }),
            ingame::HomeIcon(), true);

    PanelAnimations::Attach(panel, PanelAnimation::Pop, "Board");
    root->SetActive(false);
    return panel;
}

void BuildInGamePanels(GameObject* uiManagerObject) {
    BuildPanelNavigate(uiManagerObject);
    BuildPanelPause(uiManagerObject);
}

}  // namespace content
