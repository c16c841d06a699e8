/*
 * Slides a rect transform between two positions, with Show and Hide as one move in opposite
 * directions.
 */
#include "MyLib/UI/AnimationUI/UIMove.h"

#include "Engine/Core/GameObject.h"

void UIMove::Awake() { m_curTrf = engine::RectTransform::Of(GetGameObject()); }

void UIMove::Play(const glm::vec3& from, const glm::vec3& to) {
    // Applies to Hide as well, so an inactive object is not moved.
    if (!IsShowable()) return;
    m_tweener = engine::Tween::AnchorPos3D(m_curTrf.Get(), to, Duration()).SetEase(_ease).SetTarget(&GetTransform());
    m_tweener.ChangeValues(from, to).Play();
}

void UIMove::Show() { Play(_hidePos, _showPos); }
void UIMove::Hide() { Play(_showPos, _hidePos); }
