// Base of every UI component: registers with its object's RectTransform so the UI system
// finds graphics, groups and pointer handlers without searching, and receives the pointer
// events the system routes to it. Subclasses that override Awake, OnEnable or OnDestroy
// call the base version.
#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/UI/PointerEventData.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Component {
public:
    /// The object's RectTransform (added with this component when it had none).
    RectTransform* Rect();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // ---- Pointer events, routed by the UI system ----
    /// Takes presses: gets down, up and click.
    virtual bool IsPointerHandler() const { return false; }
    /// Takes drags: begin, drag, end.
    virtual bool IsDragHandler() const { return false; }
    /// Screen pixels a finger must move before a drag begins.
    virtual float DragThreshold() const { return 10.0f; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    /// Called by a RectTransform destroyed before this component.
    void ForgetRect() { _rect = nullptr; }

    /// The name of the handler a touch target is bound to ("PanelMain/OnClickQuickPlay",
    /// "OnClickTapToStart"), so the automation console and autoplayers can touch it by name.
    const std::string& HandlerName() const { return _handlerName; }
    void SetHandlerName(std::string name) { _handlerName = std::move(name); }
    /// Whether a touch target answers touches now (a button can be made not interactable).
    virtual bool AcceptsTouches() const { return true; }

private:
    RectTransform* _rect = nullptr;
    std::string _handlerName;
};

}  // namespace engine
