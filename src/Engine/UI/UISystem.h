// The UI engine module. At the start of each frame it lays out every canvas (when a finger
// is down) and routes the touches of engine::Input to UI elements: the topmost raycast target under a finger
// takes it, and the element that took a press keeps its drag and release. In the render phase it lays out
// again and builds (and submits) each canvas's draw list. Game code uses the UI facade; this class is its
// state.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/PointerEventData.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class UIBehaviour;
struct UINode;

/// The element a screen point lands on.
struct UIHit {
    engine::Canvas* Source = nullptr;
    int32_t Node = -1;
    GameObject* Object = nullptr;
    /// False when a canvas group above it refuses interaction (the touch is still swallowed).
    bool Interactable = false;
    explicit operator bool() const { return Object != nullptr; }
};

class UISystem final : public System {
public:
    /// After tweens (LateFrame) and before the renderer draws (its order is higher).
    int Order() const override { return 900; }
    void FrameStart() override;
    void Render() override;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    /// Root canvases, topmost first.
    const std::vector<Canvas*>& SortedCanvases();

    /// Lays out every canvas now (hit tests and finds use the latest layout).
    void Layout();
    /// Builds every canvas's draw list from the latest layout.
    void BuildDrawLists();
    /// The topmost raycast target under the point, ignoring the global block.
    UIHit Raycast(glm::vec2 screenPoint);
    /// The element a press at the point would go to (null when none, or refused by a group).
    UIBehaviour* PressHandlerAt(glm::vec2 screenPoint);
    /// Sends this frame's touches to the UI.
    void RouteInput();

    bool IsPointerOverUI(int fingerId) const;
    void SetBlockAllTouches(bool block) { _blockAll = block; }
    bool BlockAllTouches() const { return _blockAll; }

private:
    struct Pointer {
        int FingerId = 0;
        Ref<UIBehaviour> Press;
        Ref<UIBehaviour> Drag;
        Ref<GameObject> PressTarget;
        glm::vec2 PressPosition{0.0f};
        glm::vec2 LastPosition{0.0f};
        bool OverUI = false;
        bool Dragging = false;
        bool EligibleForClick = false;
        bool Ignored = false;  // a second finger while multi-touch is off
        bool Seen = false;
        bool Released = false;
    };

    void LayoutCanvas(Canvas& canvas);
    void Visit(Canvas& canvas, GameObject* object, int32_t parent);
    UIBehaviour* FindHandler(const UIHit& hit, bool drag) const;
    Pointer* FindPointer(int fingerId);
    void Press(Pointer& p, glm::vec2 position);
    void Move(Pointer& p, glm::vec2 position);
    void Release(Pointer& p, glm::vec2 position, bool canceled);
    PointerEventData Data(const Pointer& p, glm::vec2 position, glm::vec2 delta) const;

    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _sorted;
    bool _sortDirty = true;
    uint64_t _nextSequence = 1;
    std::vector<Pointer> _pointers;
    bool _blockAll = false;
};

}  // namespace engine
