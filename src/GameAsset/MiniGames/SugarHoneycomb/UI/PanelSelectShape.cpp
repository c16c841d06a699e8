/*
 * Hands the catalog's shapes to the items at start and plays the closing sequence after a choice.
 * HideItemsAndPanel raises the touch block and starts the coroutine. The hide callback lowers the
 * block, or OnDestroy does if the panel goes first, with _blocking telling whether it is still
 * held.
 */
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelSelectShape.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/RectTransform.h"
#include "GameAsset/MiniGames/SugarHoneycomb/SugarHoneycombController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "MyLib/Util/EventManager.h"

namespace MiniGame::SugarHoneycomb {

void PanelSelectShape::Start() {
    UIPanelBase::Start();
    auto* controller = RunningGame::As<SugarHoneycombController>(this);
    const ShapeInfoSO* catalog = controller ? controller->ShapeInfoSO() : nullptr;
    if (!catalog || catalog->Datas().empty()) {
        engine::Log::Error("PanelSelectShape: no shapes to offer (the shape catalog is missing or empty)");
        return;
    }
    const auto& datas = catalog->Datas();
    // Stops at the shorter list: with five items and three shapes, only the first three are set
    // up.
    for (size_t i = 0; i < _items.size() && i < datas.size(); ++i) {
        if (ItemShapeUI* item = _items[i].Get()) item->SetupUI(&datas[i]);
    }
}

void PanelSelectShape::HideItemsAndPanel() {
    // Nothing clears _hiding, so the sequence runs once per panel.
    if (_hiding) return;
    _hiding = true;
    _blocking = true;
    Global::EventManager::BlockUIRaycast.Raise(true);
    StartCoroutine(IE_HideItemsAndPanel());
}

engine::Routine PanelSelectShape::IE_HideItemsAndPanel() {
    const float half = static_cast<float>(engine::Input::ScreenSize().x / 2);
    for (size_t i = 0; i < _items.size(); ++i) {
        ItemShapeUI* item = _items[i].Get();
        engine::RectTransform* rect = item ? engine::RectTransform::Find(item->GetGameObject()) : nullptr;
        if (!rect) continue;
        // Even indexes go left, odd ones right: on a screen 1000 wide, item 0 at x 100 ends at
        // -400.
        const float side = i % 2 == 0 ? -half : half;
        engine::Tween::AnchorPos(rect, rect->AnchoredPosition() + glm::vec2(side, 0.0f), kSlideTime);
    }
    co_await engine::WaitForSeconds(kFadeDelay);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) engine::Tween::Fade(group, 0.0f, kFadeTime);
    // Counted from the fade's start: 0.3 + 0.7 puts the hide at 1.0 s, when the slide ends and the
    // fade, over at 0.8 s, is done.
    co_await engine::WaitForSeconds(kHideDelay);
    engine::Ref<PanelSelectShape> self = this;
    Hide([self] {
        if (PanelSelectShape* panel = self.Get()) panel->_blocking = false;
        Global::EventManager::BlockUIRaycast.Raise(false);
    });
}

void PanelSelectShape::OnDestroy() {
    // A game left during the hide sequence must not leave the whole interface blocked.
    if (_blocking) Global::EventManager::BlockUIRaycast.Raise(false);
    _blocking = false;
    UIPanelBase::OnDestroy();
}

}  // namespace MiniGame::SugarHoneycomb
