// Moves its rect transform's anchored position (3D, no snapping) from the hide position to
// the show position and back; every call makes a new tween.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Tween/Ease.h"
#include "Engine/UI/RectTransform.h"
#include "MyLib/UI/AnimationUI/AnimationUI.h"

#include <glm/glm.hpp>

class UIMove : public AnimationUI {
public:
    engine::Ease _ease = engine::Ease::Linear;

    const glm::vec3& ShowPos() const { return _showPos; }
    void SetShowPos(const glm::vec3& position) { _showPos = position; }
    const glm::vec3& HidePos() const { return _hidePos; }
    void SetHidePos(const glm::vec3& position) { _hidePos = position; }

    void Awake() override;
    void Show() override;
    void Hide() override;

private:
    void Play(const glm::vec3& from, const glm::vec3& to);

    glm::vec3 _showPos{0.0f};
    glm::vec3 _hidePos{0.0f};
    engine::Ref<engine::RectTransform> m_curTrf;
};
