/*
 * Picks the look of a shape's item from its saved state and turns a press into a purchase and a
 * game start. SetupUI stores the data that Press later reads, so until it has run a press does
 * nothing. Press pays if needed, unlocks, starts the game and, once play has begun, has the parent
 * panel hide itself.
 */
#include "GameAsset/MiniGames/SugarHoneycomb/UI/ItemShapeUI.h"

#include <string>

#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/SugarHoneycombController.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelSelectShape.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "MyLib/Util/UIHelper.h"

namespace MiniGame::SugarHoneycomb {
namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void ItemShapeUI::SetupUI(const HoneycombData* data) {
    _honeycomb = data;
    if (!data) return;
    if (engine::Image* preview = _shapePreview.Get()) preview->SetSprite(data->PreviewSpr());
    // Completed is tested before unlocked, so a completed shape goes bare whatever its unlocked
    // flag says.
    if (data->IsCompleted()) {
        SetShown(_lid, false);
        SetShown(_lidGold, false);
        SetShown(_bottomUI, false);
    } else if (data->IsUnlocked()) {
        SetShown(_lid, true);
        SetShown(_lidGold, false);
        SetShown(_bottomUI, false);
    } else {
        SetShown(_lidGold, true);
        SetShown(_lid, false);
        if (engine::Text* price = _priceTxt.Get()) price->SetText(std::to_string(data->UnlockPrice()));
        SetShown(_bottomUI, true);
    }
}

void ItemShapeUI::OnClickItem() {
    UIHelper::SingleInteractUIWithEffect([this] { Press(); });
}

void ItemShapeUI::Press() {
    const HoneycombData* data = _honeycomb;
    if (!data) return;
    auto* controller = RunningGame::As<SugarHoneycombController>(this);
    // Once a shape is in play another press must not charge for one that will never be played.
    if (!controller || controller->IsGameStart()) return;
    if (!data->IsUnlocked()) {
        DataManager* manager = DataManager::Instance();
        CurrencyData* coins = manager ? manager->CurrencyData() : nullptr;
        // The comparison is strict: with a price of 100, exactly 100 coins go through, while 99
        // return here with nothing changed.
        if (!coins || coins->Coin() < data->UnlockPrice()) return;
        if (!coins->UpdateCoin(-data->UnlockPrice(), 0.0f)) return;
        // Set only once the coins have been taken, so a refused payment leaves the shape locked.
        data->SetIsUnlocked(true);
    }
    controller->StartGame(data);
    // A candy that could not be played is logged by the controller; the choice stays open.
    if (!controller->IsGameStart()) return;
    if (auto* panel = GetGameObject()->GetComponentInParent<PanelSelectShape>()) panel->HideItemsAndPanel();
}

}  // namespace MiniGame::SugarHoneycomb
