// A touch area that reports everything a finger does on it: down, up, click, and drag
// begin / drag / end with the movement since the last event. Camera orbits and "first
// touch starts the game" triggers listen to it.
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/UI/UIBehaviour.h"

namespace engine {

class PointerEventArea final : public UIBehaviour {
public:
    Event<const PointerEventData&> OnDown;
    Event<const PointerEventData&> OnUp;
    Event<const PointerEventData&> OnClick;
    Event<const PointerEventData&> OnDragBegin;
    Event<const PointerEventData&> OnDragging;
    Event<const PointerEventData&> OnDragEnd;

    /// Removes every listener of every event (a trigger used once).
    void RemoveAllListeners();

    bool IsPointerHandler() const override { return true; }
    bool IsDragHandler() const override { return true; }
    /// Drags begin on the first movement: orbiting must not jump after a dead zone.
    float DragThreshold() const override { return 0.0f; }
    void OnPointerDown(const PointerEventData& e) override { OnDown.Raise(e); }
    void OnPointerUp(const PointerEventData& e) override { OnUp.Raise(e); }
    void OnPointerClick(const PointerEventData& e) override { OnClick.Raise(e); }
    void OnBeginDrag(const PointerEventData& e) override { OnDragBegin.Raise(e); }
    void OnDrag(const PointerEventData& e) override { OnDragging.Raise(e); }
    void OnEndDrag(const PointerEventData& e) override { OnDragEnd.Raise(e); }
};

}  // namespace engine
