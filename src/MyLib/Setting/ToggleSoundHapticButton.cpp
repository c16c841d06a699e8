/*
 * Draws a switch's state with a knob, a sprite and two labels. The base class calls UpdateUI,
 * which places the knob directly at start and slides it after a press.
 */
#include "MyLib/Setting/ToggleSoundHapticButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

void ToggleSoundHapticButton::Configure(engine::RectTransform* handle, glm::vec2 posScrollOnOff,
                                        engine::Image* imgHandle, std::array<engine::GameObject*, 2> txtOnOff,
                                        std::array<engine::Sprite, 2> sprHandleOnOffs) {
    _handle = handle;
    _posScrollOnOff = posScrollOnOff;
    _imgHandle = imgHandle;
    _txtOnOff = {txtOnOff[0], txtOnOff[1]};
    _sprHandleOnOffs = sprHandleOnOffs;
}

void ToggleSoundHapticButton::UpdateUI(bool isAnimate) {
    // Index 0 holds the on sprite and index 1 the off sprite.
    const int shown = _isOn ? 0 : 1;
    if (auto* on = _txtOnOff[0].Get()) on->SetActive(_isOn);
    if (auto* off = _txtOnOff[1].Get()) off->SetActive(!_isOn);
    if (auto* image = _imgHandle.Get()) image->SetSprite(_sprHandleOnOffs[shown]);
    engine::RectTransform* handle = _handle.Get();
    // Labels and sprite are already updated here, so a missing knob costs only the movement.
    if (!handle) return;
    const float targetX = _isOn ? _posScrollOnOff.x : _posScrollOnOff.y;
    // A quick second press retargets the knob instead of racing the first slide.
    engine::Tween::Kill(handle);
    // The slide keeps the knob's current height, whereas direct placement sets it to 0.
    if (isAnimate) {
        engine::Tween::AnchorPos(handle, {targetX, handle->AnchoredPosition().y}, kSlideSeconds).SetUpdate(true);
    } else {
        handle->SetAnchoredPosition({targetX, 0.0f});
    }
}

// Ends a slide still running on the knob when the switch goes away.
void ToggleSoundHapticButton::OnDestroy() {
    if (auto* handle = _handle.Get()) engine::Tween::Kill(handle);
}
