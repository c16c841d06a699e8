/*
 * Keeps the pressed and interactable flags in step with the tint of the target graphic: each
 * method that changes a flag then calls ApplyTint, which reads both.
 */
#include "Engine/UI/Button.h"

#include "Engine/UI/Graphic.h"

namespace engine {

void Button::SetInteractable(bool value) {
    _interactable = value;
    // Drops a press in progress, so turning the button back on does not show it as still held.
    if (!value) _pressed = false;
    ApplyTint();
}

void Button::Bind(std::string handlerName, const void* owner, std::function<void()> handler) {
    SetHandlerName(std::move(handlerName));
    OnClick.Subscribe(owner, std::move(handler));
}

Graphic* Button::TargetGraphic() {
    // The found graphic is kept; while there is none, each call looks again.
    if (!_target) _target = GetComponent<Graphic>();
    return _target.Get();
}

bool Button::Press() {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    OnClick.Raise();
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!_interactable) return;
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (_interactable) OnClick.Raise();
}

void Button::OnEnable() {
    UIBehaviour::OnEnable();
    ApplyTint();
}

void Button::OnDisable() {
    _pressed = false;
    ApplyTint();
}

void Button::ApplyTint() {
    // Disabled wins over pressed.
    if (Graphic* g = TargetGraphic()) g->SetTint(!_interactable ? DisabledColor : _pressed ? PressedColor : NormalColor);
}

}  // namespace engine
