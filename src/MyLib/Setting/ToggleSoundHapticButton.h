// The slider-style switch of the settings panel: a knob that slides between its on and off
// positions (on unscaled time, so it moves while the game is paused), an on and an off
// label, and a knob sprite for each state.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/UI/Sprite.h"
#include "MyLib/Setting/ToggleSoundHapticBase.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

class ToggleSoundHapticButton : public ToggleSoundHapticBase {
public:
    static constexpr float kSlideSeconds = 0.1f;

    /// Editor fields: the knob, its anchored x when on (x) and off (y), its image, the
    /// labels shown when on [0] and off [1], and the knob sprites for on [0] and off [1].
    void Configure(engine::RectTransform* handle, glm::vec2 posScrollOnOff, engine::Image* imgHandle,
                   std::array<engine::GameObject*, 2> txtOnOff, std::array<engine::Sprite, 2> sprHandleOnOffs);

protected:
    void UpdateUI(bool isAnimate) override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> _handle;
    glm::vec2 _posScrollOnOff{0.0f};
    engine::Ref<engine::Image> _imgHandle;
    std::array<engine::Ref<engine::GameObject>, 2> _txtOnOff;
    std::array<engine::Sprite, 2> _sprHandleOnOffs{};
};
