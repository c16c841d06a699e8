// One shape on the selection panel: its preview under a plain lid when unlocked, a golden
// lid and a price strip when locked, bare when completed. A press buys a locked shape when
// the coins allow (and does nothing at all when they do not), then starts play with it.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/SugarHoneycomb/HoneycombData.h"

namespace MiniGame::SugarHoneycomb {

class ItemShapeUI : public engine::Component {
public:
    // ---- Editor fields ----
    void SetShapePreview(engine::Image* image) { _shapePreview = image; }
    void SetLids(engine::GameObject* lid, engine::GameObject* lidGold) {
        _lid = lid;
        _lidGold = lidGold;
    }
    void SetBottomUI(engine::GameObject* bottom, engine::Text* priceTxt) {
        _bottomUI = bottom;
        _priceTxt = priceTxt;
    }

    /// Shows the shape: its preview, and its lid and price as its saved state says.
    void SetupUI(const HoneycombData* data);
    /// Bound to the item's button.
    void OnClickItem();

    const HoneycombData* Data() const { return _honeycomb; }

private:
    void Press();

    // The catalog outlives the panel: both belong to the game's instance.
    const HoneycombData* _honeycomb = nullptr;
    engine::Ref<engine::Image> _shapePreview;
    engine::Ref<engine::GameObject> _lid;
    engine::Ref<engine::GameObject> _lidGold;
    engine::Ref<engine::GameObject> _bottomUI;
    engine::Ref<engine::Text> _priceTxt;
};

}  // namespace MiniGame::SugarHoneycomb
