/*
 * Registers a function that builds the "shop" section of the console dump. Each call finds the
 * shop afresh through the UIManager, so no panel pointer outlives its scene. The values come from
 * the panel, its centred entry, the saved player data and the visibility of the button objects.
 */
#include "Content/UI/Shop/ShopDump.h"

#include <nlohmann/json.hpp>

#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/UI/Home/Shop/PanelShop.h"
#include "GameAsset/UI/Home/Shop/SkinItemUI.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace content {
namespace {

// An object counts as shown only when its parents are active too; null counts as hidden.
bool Shown(const engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

/// The scene's shop, looked up quietly (the mini-game scene has none).
PanelShop* FindShop() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    for (const auto& panel : ui->Panels()) {
        if (auto* shop = dynamic_cast<PanelShop*>(panel.Get())) return shop;
    }
    return nullptr;
}

}  // namespace

void RegisterShopDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Console::AddDumpSection("shop", []() -> nlohmann::json {
        PanelShop* shop = FindShop();
        // The null pointer becomes JSON null, so a scene without a shop yields null and not an
        // object of defaults.
        if (!shop) return nullptr;
        nlohmann::json json;
        json["open"] = shop->GetGameObject()->ActiveInHierarchy();
        json["index"] = shop->CurrentItemIndex();
        json["entries"] = shop->ListItem().size();
        int filming = 0;
        for (const auto& item : shop->ListItem()) filming += item.Get() && item->IsFilming() ? 1 : 0;
        json["filming"] = filming;
        const DataManager* data = DataManager::Instance();
        const int selected = data && data->PlayerData() ? data->PlayerData()->SelectedSkinID : 0;
        json["equipped"] = selected;
        const SkinItemUI* marked = shop->EquipedSkin();
        // The entry the panel itself has marked, given beside the saved id so that a difference
        // between the two shows; -1 when none is marked.
        json["equippedEntry"] = marked && marked->GetSkinInfo() ? marked->GetSkinInfo()->Id() : -1;
        const SkinItemUI* item = shop->CurrentItem();
        const SkinInfo* skin = item ? item->GetSkinInfo() : nullptr;
        if (skin) {
            // Locked is tested first, so the saved id only matters for an unlocked skin.
            const char* state = !skin->IsUnlocked()      ? "locked"
                                : skin->Id() == selected ? "equipped"
                                                         : "owned";
            json["skin"] = {
                {"id", skin->Id()}, {"name", skin->Name()}, {"price", skin->Price()}, {"state", state}};
        } else {
            json["skin"] = nullptr;
        }
        // The price as the buy button shows it, read back as a number.
        const engine::Text* priceTxt = shop->PriceTxt();
        nlohmann::json price = nullptr;
        if (priceTxt && Shown(priceTxt->GetGameObject())) {
            // With exceptions off, text that is not JSON parses to a discarded value, which is not
            // a number: "1500" gives 1500, while "1,500" stays a string.
            const nlohmann::json parsed = nlohmann::json::parse(priceTxt->GetText(), nullptr, false);
            price = parsed.is_number() ? parsed : nlohmann::json(priceTxt->GetText());
        }
        json["buttons"] = {
            {"purchase", Shown(shop->ButtonsPurchase())}, {"price", price},
            {"equip", Shown(shop->ButtonEquip())},        {"equipped", Shown(shop->ButtonEquiped())},
            {"prev", Shown(shop->ButtonPrevItem())},      {"next", Shown(shop->ButtonNextItem())}};
        return json;
    });
}

}  // namespace content
