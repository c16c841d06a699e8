#include "Content/UI/Setting/PanelSettingBuilder.h"

#include <glm/glm.hpp>
#include <string>

#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Loading/ScreenSprites.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/Setting/ToggleSoundHapticButton.h"
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"

namespace content {
namespace {

using engine::GameObject;

constexpr glm::vec2 kCardSize{880.0f, 960.0f};
constexpr glm::vec2 kRowSize{760.0f, 140.0f};
constexpr glm::vec2 kTrackSize{240.0f, 112.0f};
constexpr float kKnobSize = 96.0f;
/// The knob's anchored x: right when on, left when off.
constexpr glm::vec2 kKnobOnOff{64.0f, -64.0f};
constexpr float kFirstRowY = 190.0f;
constexpr float kRowStep = 175.0f;

const glm::vec4 kRowColor{0.93f, 0.95f, 1.0f, 1.0f};
const glm::vec4 kTrackColor{0.20f, 0.26f, 0.45f, 1.0f};

engine::Text* StateLabel(GameObject* track, const char* name, const char* text, float x,
                         const glm::vec4& color) {
    engine::Text* label = ui::Body(track, name, text, {0.5f, 0.5f}, {x, 0.0f}, {110.0f, 80.0f}, 40.0f, color);
    label->SetWrap(false);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

/// One row: the switch's name on the left, the sliding switch on the right.
void BuildSwitchRow(GameObject* card, TypeToogle type, const char* label, const char* handler, float y) {
    GameObject* row =
        ui::Element(card, std::string("Row") + ToString(type), {0.5f, 0.5f}, {0.0f, y}, kRowSize);
    ui::RoundedBox(row, kRowColor)->SetRaycastTarget(false);
    engine::Text* name =
        ui::Body(row, "Label", label, {0.5f, 0.5f}, {-120.0f, 0.0f}, {460.0f, 120.0f}, 62.0f);
    name->SetWrap(false);
    name->SetAlignment(engine::TextAnchor::MiddleLeft);

    GameObject* track = ui::Element(row, "Switch", {0.5f, 0.5f}, {230.0f, 0.0f}, kTrackSize);
    auto* trackImage = track->AddComponent<engine::Image>();
    trackImage->SetSprite(sprites::Stadium());
    trackImage->SetColor(kTrackColor);

    // The label of each state sits on the side the knob leaves free.
    GameObject* onLabel =
        StateLabel(track, "TxtOn", "ON", -46.0f, {0.55f, 0.95f, 0.55f, 1.0f})->GetGameObject();
    GameObject* offLabel =
        StateLabel(track, "TxtOff", "OFF", 48.0f, {0.85f, 0.87f, 0.92f, 1.0f})->GetGameObject();

    GameObject* knob =
        ui::Element(track, "Handle", {0.5f, 0.5f}, {kKnobOnOff.x, 0.0f}, {kKnobSize, kKnobSize});
    auto* knobImage = knob->AddComponent<engine::Image>();
    knobImage->SetSprite(sprites::KnobOn());
    knobImage->SetRaycastTarget(false);

    auto* toggle = track->AddComponent<ToggleSoundHapticButton>();
    toggle->SetType(type);
    toggle->Configure(engine::RectTransform::Of(knob), kKnobOnOff, knobImage, {onLabel, offLabel},
                      {sprites::KnobOn(), sprites::KnobOff()});

    // The switch plays its own click and tick, after applying its state.
    auto* button = track->AddComponent<engine::Button>();
    button->SetTargetGraphic(trackImage);
    button->Bind(handler, toggle, [toggle] { toggle->ClickMe(); });
}

}  // namespace

PanelSetting* BuildPanelSetting(GameObject* uiManagerObject) {
    GameObject* root = ui::Fill(uiManagerObject, "PanelSetting");
    // The veil dims the screen behind and takes the touches meant for it.
    ui::Backdrop(root, 0.6f);
    auto* panel = root->AddComponent<PanelSetting>();

    GameObject* face = ui::Card(root, "Board", kCardSize)->GetGameObject();
    ui::CardHeader(face, "Settings", 170.0f, ui::kHeaderColor);

    BuildSwitchRow(face, TypeToogle::TooggleMusic, "Music", kToggleMusicHandler, kFirstRowY);
    BuildSwitchRow(face, TypeToogle::ToogleSound, "Sound", kToggleSoundHandler, kFirstRowY - kRowStep);
    BuildSwitchRow(face, TypeToogle::ToogleHapic, "Haptic", kToggleHapticHandler,
                   kFirstRowY - 2.0f * kRowStep);
    BuildSwitchRow(face, TypeToogle::ToogleMasterSound, "Master sound", kToggleMasterSoundHandler,
                   kFirstRowY - 3.0f * kRowStep);

    ui::MakeButton(face, "ButtonClose", {1.0f, 1.0f}, {20.0f, 20.0f}, {130.0f, 130.0f},
                   ui::ButtonStyle::IconRound, "X", kCloseSettingHandler, panel,
                   [panel] { panel->OnClickClose(); });

    PanelAnimations::Attach(panel, PanelAnimation::Pop, "Board");
    // Shown on demand by the screens' settings buttons.
    root->SetActive(false);
    return panel;
}

}  // namespace content
