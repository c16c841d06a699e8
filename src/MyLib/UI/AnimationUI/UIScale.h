// Scales its object from the hide scale to the show scale and back; every call makes a new
// tween.
#pragma once

#include "Engine/Tween/Ease.h"
#include "MyLib/UI/AnimationUI/AnimationUI.h"

#include <glm/glm.hpp>

class UIScale : public AnimationUI {
public:
    engine::Ease _ease = engine::Ease::Linear;

    const glm::vec3& ShowPos() const { return _showPos; }
    void SetShowPos(const glm::vec3& scale) { _showPos = scale; }
    const glm::vec3& HidePos() const { return _hidePos; }
    void SetHidePos(const glm::vec3& scale) { _hidePos = scale; }

    void Show() override;
    void Hide() override;

private:
    void Play(const glm::vec3& from, const glm::vec3& to);

    glm::vec3 _showPos{1.0f};
    glm::vec3 _hidePos{0.0f};
};
