// Base of the small tween components (fade, move, scale) that UI events drive: a duration,
// the current tween, and Show()/Hide(). Destroying one stops its tweens where they are.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"

class AnimationUI : public engine::Component {
public:
    float Duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    const engine::Tween& Tweener() const { return m_tweener; }
    void SetTweener(engine::Tween tween) { m_tweener = tween; }

    virtual void Show() = 0;
    virtual void Hide() = 0;

    void OnDestroy() override;

protected:
    /// True when the object is active itself and in the hierarchy (Show's precondition).
    bool IsShowable() const;

    float m_duration = 0.25f;
    engine::Tween m_tweener;
};
