// A tappable element: raises OnClick when a press is released over it, tints its target
// graphic for the normal, pressed and disabled states, and records the name of the
// handler it is bound to ("PanelMain/OnClickQuickPlay") so the automation console can tap
// it by that name.
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/UI/Graphic.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {


class Button final : public UIBehaviour {
public:
    Event<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// Binds a handler and records its name in one step.
    void Bind(std::string handlerName, const void* owner, std::function<void()> handler);

    /// The graphic that shows the state; the one on this object when not set.
    Graphic* TargetGraphic();
    void SetTargetGraphic(Graphic* graphic) { _target = graphic; }
    glm::vec4 NormalColor{1.0f};
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsPressed() const { return _pressed; }
    /// Raises OnClick as a tap would, when interactable (for the console and tests).
    bool Press();

    bool AcceptsTouches() const override { return _interactable; }
    bool IsPointerHandler() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTint();

    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _target;
};

}  // namespace engine
