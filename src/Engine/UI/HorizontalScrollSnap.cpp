/*
 * Slides a row of evenly spaced items and settles it on one of them. Item i is centred when the
 * content's x offset is -i * Spacing. Dragging moves that offset through SetOffset; letting go
 * picks a page, and GoToPanel starts a snap that Update eases until Arrive makes the target
 * current and raises OnPanelCentered.
 */
#include "Engine/UI/HorizontalScrollSnap.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

int HorizontalScrollSnap::ItemCount() const {
    RectTransform* content = _content.Get();
    return content ? static_cast<int>(content->GetGameObject()->Children().size()) : 0;
}

void HorizontalScrollSnap::SetupItems() {
    RectTransform* content = _content.Get();
    if (!content) return;
    int i = 0;
    for (const auto& child : content->GetGameObject()->Children()) {
        RectTransform* rt = RectTransform::Of(child.get());
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetAnchoredPosition({static_cast<float>(i) * Spacing, rt->AnchoredPosition().y});
        ++i;
    }
    // The item count may have shrunk. With no items the inner max keeps the upper bound at 0, so
    // the clamp range stays valid.
    _current = std::clamp(_current, 0, std::max(ItemCount() - 1, 0));
    _target = _current;
    ReportDistances();
}

float HorizontalScrollSnap::Offset() const {
    RectTransform* content = _content.Get();
    return content ? content->AnchoredPosition().x : 0.0f;
}

void HorizontalScrollSnap::SetOffset(float x) {
    RectTransform* content = _content.Get();
    if (!content) return;
    // A little give past either end, so the carousel feels held rather than stuck.
    const float last = static_cast<float>(std::max(ItemCount() - 1, 0)) * Spacing;
    // With 3 items 200 apart, x may run from -500 to 100.
    x = std::clamp(x, -last - Spacing * 0.5f, Spacing * 0.5f);
    if (x == content->AnchoredPosition().x) return;
    content->SetAnchoredPosition({x, content->AnchoredPosition().y});
    ReportDistances();
}

int HorizontalScrollSnap::NearestPage() const {
    if (Spacing <= 0.0f || ItemCount() == 0) return 0;
    // An offset of -330 with a spacing of 200 is 1.65 pages, so page 2.
    return std::clamp(static_cast<int>(std::lround(-Offset() / Spacing)), 0, ItemCount() - 1);
}

float HorizontalScrollSnap::NormalizedDistance(int index) const {
    if (Spacing <= 0.0f) return 0.0f;
    return std::abs(static_cast<float>(index) * Spacing + Offset()) / Spacing;
}

void HorizontalScrollSnap::ReportDistances() {
    RectTransform* content = _content.Get();
    if (!content || !OnTransitionEffect.HasListeners()) return;
    const float offset = Offset();
    int i = 0;
    for (const auto& child : content->GetGameObject()->Children()) {
        OnTransitionEffect.Raise(child.get(), std::abs(static_cast<float>(i) * Spacing + offset));
        ++i;
    }
}

void HorizontalScrollSnap::GoToPanel(int index, bool animate) {
    const int count = ItemCount();
    if (count == 0) return;
    _target = std::clamp(index, 0, count - 1);
    // Starting from the present offset lets a new call take over a running snap without a jump.
    _snapFrom = Offset();
    _snapTo = -static_cast<float>(_target) * Spacing;
    _snapElapsed = 0.0f;
    // A zero duration must take this path, because Update divides by it.
    if (!animate || SnapDuration <= 0.0f) {
        SetOffset(_snapTo);
        Arrive();
        return;
    }
    _snapping = true;
}

void HorizontalScrollSnap::Arrive() {
    // Cleared before the event, so a snap that a listener starts is not cancelled on return.
    _snapping = false;
    if (_target == _current) return;
    const int previous = _current;
    _current = _target;
    OnPanelCentered.Raise(_current, previous);
}

void HorizontalScrollSnap::OnBeginDrag(const PointerEventData&) {
    _dragging = true;
    _snapping = false;
    _velocity = 0.0f;
}

void HorizontalScrollSnap::OnDrag(const PointerEventData& e) {
    RectTransform* content = _content.Get();
    if (!content) return;
    // The offset is in the units of the content's parent; the finger moves in pixels.
    RectTransform* parent = content->ParentRect();
    const float unit = parent ? parent->UnitScale().x : 1.0f;
    // Moving 30 pixels at a scale of 1.5 is 20 units. The lower bound avoids dividing by zero.
    const float dx = e.Delta.x / std::max(unit, 1e-6f);
    SetOffset(Offset() + dx);
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0.0f) _velocity = dx / dt;
}

void HorizontalScrollSnap::OnEndDrag(const PointerEventData&) {
    _dragging = false;
    int next = NearestPage();
    // A flick that did not cross half an entry still moves on by one.
    if (next == _current && std::abs(_velocity) > SwipeVelocity) next += _velocity < 0.0f ? 1 : -1;
    // A leftward flick goes to the next page. The index may be one past either end here; GoToPanel
    // clamps it, so the row eases back.
    GoToPanel(next);
}

void HorizontalScrollSnap::Update() {
    if (!_snapping || _dragging) return;
    // Real time: the shop is used while the game may be paused.
    _snapElapsed += Time::UnscaledDeltaTime();
    const float t = std::min(_snapElapsed / SnapDuration, 1.0f);
    const float u = t - 1.0f;
    // Halfway through, u is -0.5 and the factor 0.875, so most of the distance is covered early.
    SetOffset(_snapFrom + (_snapTo - _snapFrom) * (u * u * u + 1.0f));  // out-cubic
    if (t >= 1.0f) Arrive();
}

}  // namespace engine
