// The UI half of an object's placement: anchors, pivot, anchored position and size delta,
// laid out inside the parent's rectangle (or the canvas, which fills the screen). The
// object's Transform still gives its local scale and z rotation. Every UI element has one;
// UI components find and register with it (add it first, or let them add it).
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/UIRect.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class UIBehaviour;
class Graphic;
class CanvasGroup;
class RectMask2D;
class Canvas;

class RectTransform final : public Component {
public:
    // An element's behaviours (a graphic, a button, a group) attach when it is first shown;
    // room made here keeps that from allocating in play.
    RectTransform() { _behaviours.reserve(4); }
    /// The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* object);
    /// The object's RectTransform, or null.
    static RectTransform* Find(const GameObject* object);

    const glm::vec2& AnchorMin() const { return _anchorMin; }
    const glm::vec2& AnchorMax() const { return _anchorMax; }
    const glm::vec2& Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const { return {_anchoredPosition.x, _anchoredPosition.y}; }
    const glm::vec3& AnchoredPosition3D() const { return _anchoredPosition; }
    const glm::vec2& SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 v) { _anchorMin = v; }
    void SetAnchorMax(glm::vec2 v) { _anchorMax = v; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) { _anchorMin = min, _anchorMax = max; }
    void SetPivot(glm::vec2 v) { _pivot = v; }
    void SetAnchoredPosition(glm::vec2 v) { _anchoredPosition = {v.x, v.y, _anchoredPosition.z}; }
    /// z has no effect on a screen-space overlay; it is kept for tweens that move in 3D.
    void SetAnchoredPosition3D(glm::vec3 v) { _anchoredPosition = v; }
    void SetSizeDelta(glm::vec2 v) { _sizeDelta = v; }
    /// Fills the parent: anchors 0..1, no size delta, centred.
    void Stretch();
    /// Anchors and pivot at one point of the parent (0..1 each axis), with a fixed size.
    void Place(glm::vec2 anchor, glm::vec2 anchoredPosition, glm::vec2 size);

    /// The rectangle in its own space (UI units, origin at the pivot).
    UIRect LocalRect() const;
    /// Maps its own space (UI units) to screen pixels; computed now from the parents.
    glm::mat3 LocalToScreen() const;
    /// The screen-pixel bounds of the rectangle (rotation included), computed now.
    UIRect WorldRect() const;
    /// The four corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(glm::vec2 out[4]) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    /// Screen pixels per UI unit along x and y (canvas scale times the local scales).
    glm::vec2 UnitScale() const;
    /// The nearest RectTransform above this one, or null.
    RectTransform* ParentRect() const;

    // ---- Registry of the UI parts on this object (used by the UI system) ----
    void Attach(UIBehaviour* behaviour);
    void Detach(UIBehaviour* behaviour);
    const std::vector<UIBehaviour*>& Behaviours() const { return _behaviours; }
    Graphic* GetGraphic() const { return _graphic; }
    CanvasGroup* GetCanvasGroup() const { return _group; }
    RectMask2D* GetMask() const { return _mask; }
    Canvas* GetCanvas() const { return _canvas; }

    /// Lays out this element inside a parent whose space maps to the screen by parentToScreen.
    void ComputeFrom(const glm::mat3& parentToScreen, const UIRect& parentLocal, glm::mat3& outToScreen,
                     UIRect& outLocal) const;
    static UIRect Bounds(const glm::mat3& toScreen, const UIRect& local);

    void Awake() override;
    void OnDestroy() override;

private:
    void Frame(glm::mat3& toScreen, UIRect& local) const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec3 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};

    std::vector<UIBehaviour*> _behaviours;
    Graphic* _graphic = nullptr;
    CanvasGroup* _group = nullptr;
    RectMask2D* _mask = nullptr;
    Canvas* _canvas = nullptr;
};

}  // namespace engine
