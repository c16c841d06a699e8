#include "Content/UI/InGame/InGamePanelsBuilder.h"

#include "Content/UI/InGame/InGameSprites.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/UI/MiniGame/PanelNavigate.h"
#include "GameAsset/UI/MiniGame/PanelPause.h"
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kInk{0.16f, 0.20f, 0.36f, 1.0f};
const glm::vec4 kYellow{1.00f, 0.76f, 0.18f, 1.0f};
const glm::vec4 kGreen{0.33f, 0.80f, 0.30f, 1.0f};
const glm::vec4 kBlue{0.25f, 0.56f, 0.98f, 1.0f};

constexpr glm::vec2 kPauseButtonSize{150.0f, 150.0f};
/// From the top-right corner, clear of a phone's status bar and rounded corners.
constexpr glm::vec2 kPauseButtonOffset{-115.0f, -150.0f};
constexpr glm::vec2 kCardSize{800.0f, 820.0f};
constexpr glm::vec2 kPillSize{580.0f, 170.0f};
constexpr float kLip = 14.0f;

/// A darker shade for a button's lip and a title's outline.
glm::vec4 Shade(const glm::vec4& colour, float amount = 0.68f) {
    return {colour.r * amount, colour.g * amount, colour.b * amount, colour.a};
}

GameObject* Element(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform::Of(object)->Place(anchor, position, size);
    return object;
}

engine::Image* AddImage(GameObject* object, const engine::Sprite& sprite, const glm::vec4& colour, bool raycast) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 position,
                       glm::vec2 size, float fontSize, const glm::vec4& outline) {
    GameObject* object = Element(parent, name, {0.5f, 0.5f}, position, size);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(kWhite);
    label->SetWrap(false);
    label->SetOutline(true);
    label->OutlineColor = outline;
    label->OutlineWidth = std::max(3.0f, fontSize * 0.06f);
    label->SetRaycastTarget(false);
    return label;
}

/// A chunky pill: a darker lip under a coloured face, an icon on the left and a caption.
engine::Button* AddPill(GameObject* parent, const std::string& name, glm::vec2 position, const glm::vec4& colour,
                        const engine::Sprite& icon, const std::string& caption, const char* handler, const void* owner,
                        std::function<void()> onClick) {
    GameObject* object = Element(parent, name, {0.5f, 0.5f}, position, kPillSize);
    AddImage(object, ingame::RoundedBox(kPillSize, 60.0f), Shade(colour), true);
    GameObject* face = Element(object, "Face", {0.5f, 0.5f}, {0.0f, kLip * 0.5f}, kPillSize - glm::vec2(0.0f, kLip));
    auto* faceImage = AddImage(face, ingame::RoundedBox(kPillSize - glm::vec2(0.0f, kLip), 60.0f), colour, false);
    AddImage(Element(face, "Icon", {0.5f, 0.5f}, {-kPillSize.x * 0.5f + 95.0f, 0.0f}, {86.0f, 86.0f}), icon, kWhite,
             false);
    AddLabel(face, "Label", caption, {45.0f, 4.0f}, {kPillSize.x - 200.0f, 130.0f}, 80.0f, Shade(colour, 0.5f));
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(faceImage);
    button->Bind(handler, owner, std::move(onClick));
    return button;
}

}  // namespace

PanelNavigate* BuildPanelNavigate(GameObject* uiManagerObject) {
    GameObject* root = GameObject::Create("PanelNavigate", uiManagerObject);
    // The bar itself takes no touches: the game under it keeps its joystick and taps.
    RectTransform::Of(root)->Stretch();
    auto* panel = root->AddComponent<PanelNavigate>();

    GameObject* pause = Element(root, "ButtonPause", {1.0f, 1.0f}, kPauseButtonOffset, kPauseButtonSize);
    AddImage(pause, ingame::Disc(), Shade(kYellow), true);
    GameObject* face = Element(pause, "Face", {0.5f, 0.5f}, {0.0f, 6.0f}, kPauseButtonSize - glm::vec2(12.0f));
    auto* faceImage = AddImage(face, ingame::Disc(), kYellow, false);
    AddImage(Element(face, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}), ingame::PauseIcon(), kWhite, false);
    auto* button = pause->AddComponent<engine::Button>();
    button->SetTargetGraphic(faceImage);
    button->Bind(kPauseHandler, panel, [panel] { panel->OnClickPause(); });
    return panel;
}

PanelPause* BuildPanelPause(GameObject* uiManagerObject) {
    GameObject* root = GameObject::Create("PanelPause", uiManagerObject);
    RectTransform::Of(root)->Stretch();
    // The cover dims the paused game and takes every touch meant for it.
    AddImage(root, engine::Sprite{}, {0.02f, 0.04f, 0.12f, 0.62f}, true);
    auto* panel = root->AddComponent<PanelPause>();

    GameObject* card = Element(root, "Board", {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    AddImage(card, ingame::RoundedBox(kCardSize, 70.0f), kWhite, true);

    constexpr glm::vec2 kHeaderSize{kCardSize.x - 140.0f, 190.0f};
    GameObject* header = Element(card, "Header", {0.5f, 0.5f}, {0.0f, kCardSize.y * 0.5f - 20.0f}, kHeaderSize);
    AddImage(header, ingame::RoundedBox(kHeaderSize, 60.0f), kYellow, false);
    AddLabel(header, "Title", "Paused", {0.0f, 4.0f}, {kCardSize.x - 200.0f, 160.0f}, 110.0f, Shade(kYellow, 0.55f));

    GameObject* hint = Element(card, "Hint", {0.5f, 0.5f}, {0.0f, 175.0f}, {kCardSize.x - 120.0f, 100.0f});
    auto* hintText = hint->AddComponent<engine::Text>();
    hintText->SetText("Take a breath, chicken!");
    hintText->SetFontSize(54.0f);
    hintText->SetColor(kInk);
    hintText->SetWrap(false);
    hintText->SetRaycastTarget(false);

    AddPill(card, "ButtonResume", {0.0f, -10.0f}, kGreen, ingame::PlayIcon(), "Resume", kResumeHandler, panel,
            [panel] { panel->OnClickClose(); });
    AddPill(card, "ButtonHome", {0.0f, -225.0f}, kBlue, ingame::HomeIcon(), "Home", kPauseHomeHandler, panel,
            [panel] { panel->OnClickHome(); });

    PanelAnimations::Attach(panel, PanelAnimation::Pop, "Board");
    root->SetActive(false);
    return panel;
}

void BuildInGamePanels(GameObject* uiManagerObject) {
    BuildPanelNavigate(uiManagerObject);
    BuildPanelPause(uiManagerObject);
}

}  // namespace content
