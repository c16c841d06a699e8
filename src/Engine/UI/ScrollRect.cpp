/*
 * Moves the content rectangle by changing its anchored position, and pushes it back when an edge
 * would come away from the viewport. Drag events and the glide in Update both end in ScrollBy,
 * which drops movement on disabled axes and then clamps. They share _velocity: a drag overwrites
 * it, Update decays it, and Clamp zeroes it on an axis that met an edge.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollRect::ScrollBy(glm::vec2 delta) {
    RectTransform* content = _content.Get();
    if (!content) return;
    if (!Horizontal) delta.x = 0.0f;
    if (!Vertical) delta.y = 0.0f;
    content->SetAnchoredPosition(content->AnchoredPosition() + delta);
    Clamp();
}

// Keeps the content covering the viewport; content smaller than the viewport sticks to its
// top (vertical) or left (horizontal) edge.
void ScrollRect::Clamp() {
    RectTransform* content = _content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    const UIRect c = content->WorldRect();
    const UIRect v = viewport->WorldRect();
    glm::vec2 fix{0.0f};
    if (Vertical) {
        // With a viewport from 0 to 100 and content from -50 to 90, the top is 10 short, so fix.y
        // is 10.
        if (c.Height() <= v.Height() || c.Max.y < v.Max.y) {
            fix.y = v.Max.y - c.Max.y;
        } else if (c.Min.y > v.Min.y) {
            fix.y = v.Min.y - c.Min.y;
        }
    }
    if (Horizontal) {
        if (c.Width() <= v.Width() || c.Min.x > v.Min.x) {
            fix.x = v.Min.x - c.Min.x;
        } else if (c.Max.x < v.Max.x) {
            fix.x = v.Max.x - c.Max.x;
        }
    }
    if (fix == glm::vec2(0.0f)) return;
    RectTransform* parent = content->ParentRect();
    const glm::vec2 unit = parent ? parent->UnitScale() : glm::vec2(1.0f);
    // The fix was measured between world rectangles, so it is divided by the parent's scale: 10 at
    // scale 2 moves the content by 5. The floor avoids dividing by zero.
    content->SetAnchoredPosition(content->AnchoredPosition() + fix / glm::max(unit, glm::vec2(1e-6f)));
    // Hitting an edge ends the glide along that axis.
    if (fix.x != 0.0f) _velocity.x = 0.0f;
    if (fix.y != 0.0f) _velocity.y = 0.0f;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    _dragging = true;
    _velocity = {0, 0};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* content = _content.Get();
    if (!content) return;
    RectTransform* parent = content->ParentRect();
    const glm::vec2 unit = parent ? parent->UnitScale() : glm::vec2(1.0f);
    const glm::vec2 delta = e.Delta / glm::max(unit, glm::vec2(1e-6f));
    const float dt = Time::UnscaledDeltaTime();
    // Set before ScrollBy, so that Clamp can still cancel it at an edge.
    if (dt > 0.0f) _velocity = delta / dt;
    ScrollBy(delta);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    _dragging = false;
    if (!Inertia) _velocity = {0, 0};
}

void ScrollRect::Update() {
    if (_dragging || _velocity == glm::vec2(0.0f)) return;
    const float dt = Time::UnscaledDeltaTime();
    // Raising the rate to dt makes the slowdown independent of frame rate: two half-second frames
    // multiply to the same 0.135 as one full second.
    _velocity *= std::pow(DecelerationRate, dt);
    if (glm::length(_velocity) < 1.0f) _velocity = {0, 0};
    ScrollBy(_velocity * dt);
}

}  // namespace engine
