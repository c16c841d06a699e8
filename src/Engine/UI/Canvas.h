// A screen-space overlay: the root of a UI tree. It fills the screen and scales its UI
// units from a 1080x1920 portrait reference, matching the width, the height, or a blend.
// Canvases with a higher sort order are drawn over, and take touches before, lower ones.
// Each frame the UI system lays it out into a flat list of elements and builds its draw list.
#pragma once

#include "Engine/Render/DrawList2D.h"
#include "Engine/UI/UIBehaviour.h"
#include "Engine/UI/UIRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Graphic;

/// One laid-out element of a canvas, in draw order (parents before children).
struct UINode {
    RectTransform* Rect = nullptr;
    glm::mat3 ToScreen{1.0f};
    UIRect Local;
    UIRect Clip;  // screen pixels; valid when HasClip
    float Alpha = 1.0f;
    int32_t Parent = -1;  // index in the same list; -1 for the canvas itself
    bool HasClip = false;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

class Canvas final : public UIBehaviour {
public:
    const glm::vec2& ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 v) { _referenceResolution = glm::max(v, glm::vec2(1.0f)); }
    /// 0 matches the width, 1 the height; between them blends on a log scale.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float v) { _match = v; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    /// Screen pixels per UI unit for the current screen size.
    float ScaleFactor() const;
    /// True when no enabled canvas lies above this one (a nested canvas is part of its parent).
    bool IsRootCanvas() const;
    /// The canvas's own space: the whole screen in UI units.
    void RootFrame(glm::mat3& toScreen, UIRect& local) const;

    /// What was drawn in the last render phase.
    const DrawList2D& DrawList() const { return _drawList; }
    /// The elements of the last layout, in draw order.
    const std::vector<UINode>& Nodes() const { return _nodes; }
    /// Registration order, to keep canvases of equal sort order in a stable stacking.
    uint64_t Sequence() const { return _sequence; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 0.0f;
    int _sortOrder = 0;
    uint64_t _sequence = 0;
    DrawList2D _drawList;
    std::vector<UINode> _nodes;
};

}  // namespace engine
