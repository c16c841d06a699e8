/*
 * Fades an image in by replaying one kept tween.
 */
#include "MyLib/UI/AnimationUI/UIFade.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"

void UIFade::Awake() { m_curImg = GetComponent<engine::Image>(); }

void UIFade::Show() {
    if (!IsShowable()) return;
    engine::Image* image = m_curImg.Get();
    if (!image) {
        engine::Log::Error("UIFade on '{}': no Image to fade", GetGameObject()->Name());
        return;
    }
    // Duration and ease are fixed when the tween is made; later changes to them do not reach it,
    // while the two colours are passed anew on each show.
    if (!m_tweener.IsActive()) {
        m_tweener = engine::Tween::Color(image, _showValue, Duration())
                        .SetEase(_ease)
                        .SetAutoKill(false)
                        .SetTarget(&GetTransform());
    }
    m_tweener.ChangeValues(_hideValue, _showValue).Play();
}
