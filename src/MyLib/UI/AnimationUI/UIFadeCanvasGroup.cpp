/*
 * Fades a canvas group either way, using m_tweener both as the running fade and as the busy flag
 * that Show and Hide test.
 */
#include "MyLib/UI/AnimationUI/UIFadeCanvasGroup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"

void UIFadeCanvasGroup::Awake() { m_canvasGr = GetComponent<engine::CanvasGroup>(); }

engine::Tween UIFadeCanvasGroup::Make(float from, float to) {
    engine::CanvasGroup* group = m_canvasGr.Get();
    if (!group) {
        engine::Log::Error("UIFadeCanvasGroup on '{}': no CanvasGroup to fade", GetGameObject()->Name());
        return {};
    }
    engine::Tween tween = engine::Tween::Fade(group, to, Duration())
                              .SetEase(_ease)
                              .SetTarget(&GetTransform())
                              .OnComplete([this] { m_tweener = {}; });
    tween.ChangeValues(from, to).Play();
    return tween;
}

void UIFadeCanvasGroup::Show() {
    if (!IsShowable()) return;
    if (m_tweener.IsActive()) {
        // Reuses the running tween, so it keeps the duration and ease it was made with.
        m_tweener.ChangeValues(_hideValue, _showValue).Play();
        return;
    }
    m_tweener = Make(_hideValue, _showValue);
}

void UIFadeCanvasGroup::Hide() {
    if (m_tweener.IsActive()) return;
    m_tweener = Make(_showValue, _hideValue);
}
