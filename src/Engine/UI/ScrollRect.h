// A scroll view: dragging moves Content inside the viewport (this element, or Viewport
// when set) along the enabled axes, kept inside the viewport's edges, gliding on after
// release and slowing down. Put a RectMask2D on the viewport to clip the content.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIBehaviour.h"

#include <glm/glm.hpp>

namespace engine {

class ScrollRect final : public UIBehaviour {
public:
    bool Horizontal = false;
    bool Vertical = true;
    bool Inertia = true;
    /// The fraction of velocity left after one second of gliding.
    float DecelerationRate = 0.135f;

    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Content() const { return _content.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    RectTransform* Viewport() { return _viewport ? _viewport.Get() : Rect(); }
    /// UI units per second, of the content's parent.
    const glm::vec2& Velocity() const { return _velocity; }
    /// Moves the content by a delta in its parent's units and keeps it inside the bounds.
    void ScrollBy(glm::vec2 delta);

    bool IsDragHandler() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void Update() override;

private:
    void Clamp();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
};

}  // namespace engine
