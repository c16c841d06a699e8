/*
 * Show and Hide run the same tween with its two end scales swapped, and neither moves anything
 * while IsShowable() is false.
 */
#include "MyLib/UI/AnimationUI/UIScale.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

void UIScale::Play(const glm::vec3& from, const glm::vec3& to) {
    if (!IsShowable()) return;
    m_tweener = engine::Tween::Scale(&GetTransform(), to, Duration()).SetEase(_ease);
    m_tweener.ChangeValues(from, to).Play();
}

void UIScale::Show() { Play(_hidePos, _showPos); }
void UIScale::Hide() { Play(_showPos, _hidePos); }
