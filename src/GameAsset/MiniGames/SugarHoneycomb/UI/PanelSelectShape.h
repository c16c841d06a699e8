// The shape selection shown before play: one item per shape of the catalog, in order. When
// a shape is chosen the items slide apart to both sides, the panel fades and hides, with
// every touch of the interface blocked until it has gone.
#pragma once

#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/CanvasGroup.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/ItemShapeUI.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace MiniGame::SugarHoneycomb {

class PanelSelectShape : public UIPanelBase {
public:
    static constexpr float kSlideTime = 1.0f;
    static constexpr float kFadeDelay = 0.3f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kHideDelay = 0.7f;

    // ---- Editor fields ----
    std::vector<engine::Ref<ItemShapeUI>>& EditItems() { return _items; }
    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }

    const std::vector<engine::Ref<ItemShapeUI>>& Items() const { return _items; }
    bool IsHiding() const { return _hiding; }
    /// True from a choice until the panel has gone and touches are free again.
    bool IsBlocking() const { return _blocking; }

    /// Slides the items off to both sides, fades the panel and hides it; touches are blocked meanwhile.
    void HideItemsAndPanel();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine IE_HideItemsAndPanel();

    std::vector<engine::Ref<ItemShapeUI>> _items;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _hiding = false;
    bool _blocking = false;  // this panel holds the interface's touch block
};

}  // namespace MiniGame::SugarHoneycomb
