// Fades its image's colour in from the hide colour to the show colour. One tween, made on the
// first show and kept (not auto-killed) so every later show replays it; hiding does nothing.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Tween/Ease.h"
#include "Engine/UI/Image.h"
#include "MyLib/UI/AnimationUI/AnimationUI.h"

#include <glm/glm.hpp>

class UIFade : public AnimationUI {
public:
    glm::vec4 _showValue{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 _hideValue{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Ease _ease = engine::Ease::Linear;

    void Awake() override;
    void Show() override;
    void Hide() override {}

private:
    engine::Ref<engine::Image> m_curImg;
};
