/*
 * Picks the locked skins on offer and hands them to the cards. Refresh keeps a saved choice while
 * it still holds and otherwise draws a random locked skin and saves its id. The purchase skin is
 * settled first and taken out of the list, so the unlock card cannot draw the same one. A run that
 * fills the unlock card also advances its progress, so an extra call counts like another win.
 */
#include "GameAsset/UI/MiniGame/UnlockSkinGroup/UnlockSkinGroup.h"

#include <algorithm>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/Data/SaveKeys.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/Util/Static.h"

int UnlockSkinGroup::PurchaseSkinId() {
    return engine::SaveStore::GetInt(std::string(SaveKeys::PendingPurchaseSkinId), 0);
}
void UnlockSkinGroup::SetPurchaseSkinId(int id) {
    engine::SaveStore::SetInt(std::string(SaveKeys::PendingPurchaseSkinId), id);
}
int UnlockSkinGroup::UnlockSkinId() {
    return engine::SaveStore::GetInt(std::string(SaveKeys::PendingUnlockSkinId), 0);
}
void UnlockSkinGroup::SetUnlockSkinId(int id) {
    engine::SaveStore::SetInt(std::string(SaveKeys::PendingUnlockSkinId), id);
}

void UnlockSkinGroup::Refresh() {
    DataManager* data = DataManager::Instance();
    const SkinInfoSO* catalog = data ? data->SkinInfoSO() : nullptr;
    SkinInfoUI* purchaseCard = _purchaseSkin.Get();
    SkinInfoUI* unlockCard = _unlockSkin.Get();
    if (!catalog || !purchaseCard || !unlockCard) {
        engine::Log::Error("UnlockSkinGroup '{}': {} missing; the skin offer is hidden",
                           GetGameObject()->Name(), !catalog ? "the skin catalog is" : "a skin card is");
        GetGameObject()->SetActive(false);
        return;
    }

    std::vector<const SkinInfo*> locked = catalog->GetAllSkin(false);
    if (locked.empty()) {
        GetGameObject()->SetActive(false);
        return;
    }
    // A lone locked skin goes to the unlock card, because two cards would have to show the same
    // skin.
    if (locked.size() == 1) {
        purchaseCard->GetGameObject()->SetActive(false);
        SetUnlockSkinId(locked.front()->Id());
        unlockCard->GetGameObject()->SetActive(true);
        unlockCard->SetupUI(locked.front(), true);
        return;
    }

    purchaseCard->GetGameObject()->SetActive(true);
    unlockCard->GetGameObject()->SetActive(true);

    // The purchase offer stays while it is still for sale; once bought elsewhere another
    // locked skin takes its place, never the one on the unlock card.
    const SkinInfo* purchase = catalog->GetSkin(PurchaseSkinId());
    const auto inLocked = std::find(locked.begin(), locked.end(), purchase);
    // The id is compared as well, so a skin that GetSkin returns for some other id is not taken
    // for the saved offer.
    if (purchase && purchase->Id() == PurchaseSkinId() && inLocked != locked.end()) {
        locked.erase(inLocked);
    } else {
        const int unlockId = UnlockSkinId();
        size_t index = 0;
        // At least two skins are locked here, so with distinct ids the draw can avoid the unlock
        // card's skin and the loop can end.
        do {
            index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())));
        } while (locked[index]->Id() == unlockId);
        purchase = locked[index];
        locked.erase(locked.begin() + static_cast<std::ptrdiff_t>(index));
        SetPurchaseSkinId(purchase->Id());
    }
    purchaseCard->SetupUI(purchase, false);

    const SkinInfo* unlock = catalog->GetSkin(UnlockSkinId());
    // Tested before SetupUI adds this win's step: at 66 the skin stays and the card goes to 99. At
    // the next opening 99 fails the test, a skin is drawn afresh and progress restarts at 33.
    const bool keepUnlock = Static::UnlockSkinProgress() < SkinInfoUI::kProgressFull && unlock &&
                            unlock->Id() == UnlockSkinId() && !unlock->IsUnlocked() && unlock != purchase;
    if (!keepUnlock) {
        // One entry was erased from two or more, so the list is not empty.
        unlock = locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
        SetUnlockSkinId(unlock->Id());
    }
    unlockCard->SetupUI(unlock, true);
}
