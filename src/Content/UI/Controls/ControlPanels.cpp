/*
 * Assembles two touch-control layouts as element trees under a caller's parent and returns the
 * panel component that drives each. Both use the same stick and jump-button builders; the
 * 3rd-person layout first lays a full-size invisible drag area beneath them. The stick is built
 * before the panel component, which then receives the one joystick in two roles. The jump button
 * comes last because its handler captures the finished panel pointer.
 */
#include "Content/UI/Controls/ControlPanels.h"

#include <glm/glm.hpp>

#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/PointerEventArea.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/UI/MiniGame/PanelUniversal3rdPersonControl.h"
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"

namespace content::controls {
namespace {

using engine::GameObject;
namespace kit = content::ui;

// The stick's touch area covers the lower left so a thumb finds it without looking; the
// ring rests in its corner and jumps under the thumb where it lands.
constexpr glm::vec2 kStickAreaSize{620.0f, 820.0f};
constexpr glm::vec2 kRingPosition{70.0f, 200.0f};
constexpr float kRingSize = 320.0f;
constexpr float kKnobSize = 150.0f;
constexpr float kJumpSize = 260.0f;
// Measured from the panel's lower-right anchor {1, 0}, so the negative x moves the button inward.
constexpr glm::vec2 kJumpPosition{-90.0f, 200.0f};

// Raycasts are off, so a touch on the artwork falls through to the invisible image of the stick
// area.
engine::Image* Disc(GameObject* object, const glm::vec4& color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(kit::CircleSprite());
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Nests area, ring, then knob: the knob is the ring's child, so it travels along when the ring
// moves under the thumb.
engine::Joystick* BuildStick(GameObject* panel) {
    GameObject* area = kit::Element(panel, "JoystickArea", {0.0f, 0.0f}, {0.0f, 0.0f}, kStickAreaSize);
    // An invisible image makes the whole area take touches.
    auto* catcher = area->AddComponent<engine::Image>();
    catcher->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto* joystick = area->AddComponent<engine::Joystick>();
    joystick->Mode = engine::JoystickMode::Floating;
    joystick->DeadZone = 0.1f;

    GameObject* ring = kit::Element(area, "Background", {0.0f, 0.0f}, kRingPosition, {kRingSize, kRingSize});
    Disc(ring, {0.10f, 0.12f, 0.22f, 0.30f});
    // 320 - 24 = 296 across, which leaves 12 units of the darker ring showing all round.
    GameObject* rim =
        kit::Element(ring, "Rim", {0.5f, 0.5f}, {0.0f, 0.0f}, {kRingSize - 24.0f, kRingSize - 24.0f});
    Disc(rim, {1.0f, 1.0f, 1.0f, 0.28f});
    GameObject* knob = kit::Element(ring, "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {kKnobSize, kKnobSize});
    Disc(knob, {1.0f, 1.0f, 1.0f, 0.92f});
    GameObject* dot =
        kit::Element(knob, "Dot", {0.5f, 0.5f}, {0.0f, 0.0f}, {kKnobSize * 0.45f, kKnobSize * 0.45f});
    Disc(dot, {0.22f, 0.58f, 0.98f, 0.9f});
    joystick->SetBackground(engine::RectTransform::Of(ring));
    joystick->SetHandle(engine::RectTransform::Of(knob));
    return joystick;
}

// A template because the two panel types are used only through their own OnClickJump. The handler
// keeps the raw panel pointer, so the panel must live as long as the button; both sit under the
// same object.
template <typename Panel>
void BuildJump(GameObject* object, Panel* panel) {
    engine::Button* button = kit::MakeButton(object, "ButtonJump", {1.0f, 0.0f}, kJumpPosition,
                                             {kJumpSize, kJumpSize}, kit::ButtonStyle::IconRound, "JUMP",
                                             "OnClickJump", panel, [panel] { panel->OnClickJump(); });
    // The round style sizes its caption for one glyph; a word needs it smaller to stay on the disc.
    if (engine::Transform* label = button->GetGameObject()->GetTransform().Find("Label")) {
        // 260 * 0.26 gives a size of about 68. If the label or its text is not found, the button
        // simply keeps the kit's caption size.
        if (auto* text = label->GetGameObject()->GetComponent<engine::Text>())
            text->SetFontSize(kJumpSize * 0.26f);
    }
}

}  // namespace

PanelUniversal3rdPersonControl* BuildPanelUniversal3rdPersonControl(GameObject* parent) {
    GameObject* object = kit::Fill(parent, "PanelUniversal3rdPersonControl");
    // First, so the stick and the button above it take their own touches.
    GameObject* orbit = kit::Fill(object, "RotateCameraArea");
    orbit->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto* orbitArea = orbit->AddComponent<engine::PointerEventArea>();
    engine::Joystick* joystick = BuildStick(object);

    auto* panel = object->AddComponent<PanelUniversal3rdPersonControl>();
    panel->SetJoystick(joystick);
    panel->SetJoyStickTrigger(joystick);
    panel->SetRotateCameraTrigger(orbitArea);
    BuildJump(object, panel);
    return panel;
}

// Has no drag area, so touches outside the stick area and the jump button are not caught by an
// image built here.
PanelUniversalTopDownControl* BuildPanelUniversalTopDownControl(GameObject* parent) {
    GameObject* object = kit::Fill(parent, "PanelUniversalTopDownControl");
    engine::Joystick* joystick = BuildStick(object);
    auto* panel = object->AddComponent<PanelUniversalTopDownControl>();
    panel->SetJoystick(joystick);
    panel->SetJoyStickTrigger(joystick);
    BuildJump(object, panel);
    return panel;
}

}  // namespace content::controls
