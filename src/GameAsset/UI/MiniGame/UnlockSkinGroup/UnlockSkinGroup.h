// The win panel's skin offer: one locked skin to buy with coins and one locked skin unlocked
// a third at a time. Which skins are on offer survives restarts in two saved ids; the cards
// are rebuilt each time the win panel opens.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "GameAsset/UI/MiniGame/SkinInfoUI/SkinInfoUI.h"

class UnlockSkinGroup : public engine::Component {
public:
    /// The skin offered for coins (saved, default 0).
    static int PurchaseSkinId();
    static void SetPurchaseSkinId(int id);
    /// The skin being unlocked progressively (saved, default 0).
    static int UnlockSkinId();
    static void SetUnlockSkinId(int id);

    // Editor fields.
    void SetPurchaseSkin(SkinInfoUI* card) { _purchaseSkin = card; }
    void SetUnlockSkin(SkinInfoUI* card) { _unlockSkin = card; }
    SkinInfoUI* PurchaseSkin() const { return _purchaseSkin.Get(); }
    SkinInfoUI* UnlockSkin() const { return _unlockSkin.Get(); }

    /// Rebuilds both cards from the locked skins and the saved offer.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    engine::Ref<SkinInfoUI> _purchaseSkin;
    engine::Ref<SkinInfoUI> _unlockSkin;
};
