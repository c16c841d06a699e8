// Fades its canvas group's alpha between the show and hide values. A show during a running
// fade turns it round into a show from the hide value; a hide while any fade runs is ignored.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Tween/Ease.h"
#include "Engine/UI/CanvasGroup.h"
#include "MyLib/UI/AnimationUI/AnimationUI.h"

class UIFadeCanvasGroup : public AnimationUI {
public:
    float _showValue = 1.0f;
    float _hideValue = 0.0f;
    engine::Ease _ease = engine::Ease::Linear;

    void Awake() override;
    void Show() override;
    void Hide() override;

private:
    engine::Tween Make(float from, float to);
    engine::Ref<engine::CanvasGroup> m_canvasGr;
};
