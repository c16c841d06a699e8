// A horizontal carousel that centres one entry at a time (the skin shop). Entries are the
// children of Content, laid out Spacing units apart; dragging moves them, and on release
// the nearest entry (or the next one, after a quick swipe) eases into the centre. It
// reports the centred index when a snap ends, and each entry's distance from the centre
// while the carousel moves.
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIBehaviour.h"

namespace engine {

class HorizontalScrollSnap final : public UIBehaviour {
public:
    /// (current, previous) when an entry becomes the centred one.
    Event<int, int> OnPanelCentered;
    /// (entry, distance from the centre in UI units) for every entry while moving.
    Event<GameObject*, float> OnTransitionEffect;

    float Spacing = 600.0f;
    /// Seconds of real time a snap takes.
    float SnapDuration = 0.25f;
    /// UI units per second above which a release moves on by one entry.
    float SwipeVelocity = 1500.0f;

    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Content() const { return _content.Get(); }

    /// Places every entry of Content (call after adding or removing entries).
    void SetupItems();
    int ItemCount() const;
    /// The entry centred by the last snap.
    int CurrentPage() const { return _current; }
    /// The entry nearest the centre right now.
    int NearestPage() const;
    /// An entry's distance from the centre, in entries (0 = centred, 1 = one step aside).
    float NormalizedDistance(int index) const;
    /// Eases to the entry; without animation it is centred at once.
    void GoToPanel(int index, bool animate = true);
    void NextPanel() { GoToPanel(_target + 1); }
    void PreviousPanel() { GoToPanel(_target - 1); }
    bool IsSnapping() const { return _snapping; }

    bool IsDragHandler() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void Update() override;

private:
    float Offset() const;
    void SetOffset(float x);
    void ReportDistances();
    void Arrive();

    Ref<RectTransform> _content;
    int _current = 0;
    int _target = 0;
    bool _snapping = false;
    bool _dragging = false;
    float _snapFrom = 0.0f;
    float _snapTo = 0.0f;
    float _snapElapsed = 0.0f;
    float _velocity = 0.0f;
};

}  // namespace engine
