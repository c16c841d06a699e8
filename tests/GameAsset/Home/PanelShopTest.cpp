#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/SaveKeys.h"
#include "GameAsset/Home/HomeTestKit.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/SoundManager/SoundManager.h"

using namespace hometest;

namespace {

// The test catalog: 1 "Plain" (free), 2 "Gold" (500), 3 "Ninja" (900), in that order.
class PanelShopTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        SoundManager::PlayAudio.Subscribe(this, [this](SoundType type) { Sounds.push_back(type); });
    }
    void TearDown() override {
        SoundManager::PlayAudio.Unsubscribe(this);
        HomeFixture::TearDown();
    }

    PanelShop* Shop() const { return UIManager::Instance()->Get<PanelShop>(); }
    PanelUnlockSkin* Unlock() const { return UIManager::Instance()->Get<PanelUnlockSkin>(); }
    PanelShop* OpenShop() {
        OpenHome();
        Shop()->Show();
        Rt().StepFrames(1);
        return Shop();
    }
    /// Centres an entry at once, as a finished swipe does.
    void Centre(int index) { Shop()->ScrollSnap()->GoToPanel(index, false); }
    SkinItemUI* Item(int index) const { return Shop()->ListItem()[static_cast<size_t>(index)].Get(); }
    int Coins() const { return Data->CurrencyData()->Coin(); }
    void SetCoins(int coins) { Data->CurrencyData()->UpdateCoin(coins - Coins(), 0.0f); }
    static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    static bool ShownSelf(const engine::GameObject* object) { return object && object->ActiveSelf(); }

    std::vector<SoundType> Sounds;
};

// One entry per skin in catalog order, the lock on the locked ones, and the carousel opened
// on the equipped skin; each chicken goes on its stand, turned to face the viewer, once its
// entry comes into view.
TEST_F(PanelShopTest, OpeningBuildsOneEntryPerSkinCentredOnTheEquippedOne) {
    Data->PlayerData()->SelectedSkinID = 3;
    engine::SaveStore::SetBool(SaveKeys::SkinIsUnlock(3), true);
    PanelShop* shop = OpenShop();

    ASSERT_EQ(shop->ListItem().size(), 3u);
    EXPECT_EQ(shop->CurrentItemIndex(), 2);
    for (int i = 0; i < 3; ++i) {
        SkinItemUI* item = Item(i);
        const SkinInfo* skin = item->GetSkinInfo();
        ASSERT_TRUE(skin);
        EXPECT_EQ(skin->Id(), i + 1);
        Centre(i);
        ASSERT_TRUE(item->SkinInstance()) << i;
        engine::Transform& chicken = item->SkinInstance()->GetTransform();
        EXPECT_EQ(chicken.Parent(), item->ChickenPos());
        EXPECT_NEAR(std::abs(chicken.LocalEulerAngles().y), 180.0f, 0.01f) << i;
        EXPECT_EQ(ShownSelf(item->Lock()), !skin->IsUnlocked()) << i;
        EXPECT_EQ(item->IsEquipped(), i == 2) << i;
        EXPECT_EQ(ShownSelf(item->Unequip()), i != 2) << i;
    }
    Centre(2);
    EXPECT_EQ(shop->EquipedSkin(), Item(2));
    EXPECT_TRUE(ShownSelf(shop->ButtonEquiped()));
    EXPECT_FALSE(ShownSelf(shop->ButtonsPurchase()));
    EXPECT_EQ(shop->StateTxt()->GetText(), "Equipped");
}

// The balance must cover the price: exactly enough leaves 0, one coin short changes
// nothing, and an owned skin is never sold again. Only a sale presents the skin.
TEST_F(PanelShopTest, BuyingChargesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        const char* Name;
        int Index;  // entry centred
        int Coins;
        bool Sold;
        int CoinsAfter;
        SoundType Sound;
    };
    const Case cases[] = {
        {"one coin short", 2, 899, false, 899, SoundType::Button},
        {"exactly the price", 1, 500, true, 0, SoundType::SFX_Purchase_Skin},
        {"owned already", 0, 5000, false, 5000, SoundType::Button},
    };
    PanelShop* shop = OpenShop();
    for (const Case& c : cases) {
        Centre(c.Index);
        SetCoins(c.Coins);
        Unlock()->GetGameObject()->SetActive(false);
        Sounds.clear();
        const bool ownedBefore = Item(c.Index)->GetSkinInfo()->IsUnlocked();

        shop->OnClickBuySkin();
        EXPECT_EQ(Coins(), c.CoinsAfter) << c.Name;
        EXPECT_EQ(Item(c.Index)->GetSkinInfo()->IsUnlocked(), ownedBefore || c.Sold) << c.Name;
        EXPECT_EQ(ShownSelf(Item(c.Index)->Lock()), !(ownedBefore || c.Sold)) << c.Name;
        EXPECT_EQ(Shown(Unlock()->GetGameObject()), c.Sold) << c.Name;
        ASSERT_FALSE(Sounds.empty()) << c.Name;
        EXPECT_EQ(Sounds.back(), c.Sound) << c.Name;
        EXPECT_EQ(ShownSelf(shop->ButtonsPurchase()), !(ownedBefore || c.Sold)) << c.Name;
    }
    // The sold skin now offers to be worn.
    Centre(1);
    EXPECT_TRUE(ShownSelf(shop->ButtonEquip()));
    EXPECT_EQ(shop->StateTxt()->GetText(), "Owned");
}

// The reward belongs to the skin on screen when the advert was asked for, even when the
// player swiped on while it played; a skin bought meanwhile is not presented twice.
TEST_F(PanelShopTest, ALateRewardUnlocksTheSkinShownWhenTheAdvertWasAsked) {
    PanelShop* shop = OpenShop();
    Rt().StepSeconds(1.0f);  // the rewarded advert loads
    Mediation->NextShow(Format::Rewarded, pd::ShowOutcome::Rewarded);
    Centre(1);
    shop->OnClickRewardUnlock();
    EXPECT_EQ(Mediation->LastPlacement(), "Shop_unlock_skin");
    Centre(2);  // swiped on before the reward came
    Rt().StepSeconds(2.0f);

    EXPECT_TRUE(Skins->GetSkin(2)->IsUnlocked());
    EXPECT_FALSE(Skins->GetSkin(3)->IsUnlocked());
    EXPECT_FALSE(ShownSelf(Item(1)->Lock()));
    EXPECT_TRUE(ShownSelf(Item(2)->Lock()));
    EXPECT_TRUE(Shown(Unlock()->GetGameObject()));
    // The centred (still locked) skin keeps its offer.
    EXPECT_TRUE(ShownSelf(shop->ButtonsPurchase()));

    // Ninja asked for, then bought before the reward: nothing more happens on reward.
    Unlock()->GetGameObject()->SetActive(false);
    Rt().StepSeconds(1.0f);
    Mediation->NextShow(Format::Rewarded, pd::ShowOutcome::Rewarded);
    shop->OnClickRewardUnlock();
    SetCoins(900);
    shop->OnClickBuySkin();
    Unlock()->GetGameObject()->SetActive(false);
    Rt().StepSeconds(2.0f);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Shown(Unlock()->GetGameObject()));
}

TEST_F(PanelShopTest, ARewardedRequestThatEndsWithoutRewardChangesNothing) {
    PanelShop* shop = OpenShop();
    Rt().StepSeconds(1.0f);
    Mediation->NextShow(Format::Rewarded, pd::ShowOutcome::ClosedWithoutReward);
    Centre(1);
    shop->OnClickRewardUnlock();
    Rt().StepSeconds(2.0f);
    EXPECT_FALSE(Skins->GetSkin(2)->IsUnlocked());
    EXPECT_FALSE(Shown(Unlock()->GetGameObject()));
    EXPECT_TRUE(ShownSelf(shop->ButtonsPurchase()));
}

// Equipping saves at once, dresses the home chicken, moves the marks and logs the click;
// a restart (the records read anew, the home scene built anew) keeps the skin.
TEST_F(PanelShopTest, EquippingSavesAtOnceRedressesHomeAndSurvivesARestart) {
    engine::SaveStore::SetBool(SaveKeys::SkinIsUnlock(2), true);
    PanelShop* shop = OpenShop();
    Centre(1);
    ASSERT_TRUE(ShownSelf(shop->ButtonEquip()));
    shop->OnClickEquip();

    EXPECT_EQ(Data->PlayerData()->SelectedSkinID, 2);
    EXPECT_EQ(engine::SaveStore::GetRecordText(Data->PlayerData()->Key()).value_or(""),
              R"({"SelectedSkinID":2})");
    EXPECT_EQ(HomeManager::Instance()->OnScreenPlayer()->GetGameObject()->Name(), "H_Skin_2");
    EXPECT_FALSE(Item(0)->IsEquipped());
    EXPECT_TRUE(Item(1)->IsEquipped());
    EXPECT_EQ(shop->EquipedSkin(), Item(1));
    EXPECT_FALSE(ShownSelf(shop->ButtonEquip()));
    EXPECT_TRUE(ShownSelf(shop->ButtonEquiped()));
    EXPECT_EQ(Analytics->Named("click_char_Gold_shop").size(), 1u);

    PlayerData reread(Skins.get());
    reread.TryLoadData();
    EXPECT_EQ(reread.SelectedSkinID, 2);
    Data->PlayerData()->SelectedSkinID = reread.SelectedSkinID;
    shop = OpenShop();
    EXPECT_EQ(shop->CurrentItemIndex(), 1);
    EXPECT_TRUE(Item(1)->IsEquipped());
    EXPECT_EQ(HomeManager::Instance()->OnScreenPlayer()->GetGameObject()->Name(), "H_Skin_2");
}

TEST_F(PanelShopTest, ALockedSkinCannotBeEquipped) {
    PanelShop* shop = OpenShop();
    Centre(2);
    engine::LogCapture log;
    shop->OnClickEquip();
    EXPECT_EQ(Data->PlayerData()->SelectedSkinID, 1);
    EXPECT_TRUE(Item(0)->IsEquipped());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "locked"));
}

// Organic users: the carousel in place at full size and no native area. The others: the
// carousel raised and smaller above the native area. For both the main panel's cover
// shows and the clouds go while the shop is open, and come back after.
TEST_F(PanelShopTest, OpeningLaysOutByUserKindAndTheHomeScreenMakesWay) {
    struct Case {
        bool Organic;
        glm::vec3 Position;
        float Scale;
        bool Native;
    };
    for (const Case& c : {Case{true, {0, 0, 0}, 1.0f, false}, Case{false, {0, 375, 0}, 0.6f, true}}) {
        AdjustManager::SetIsUserOrganic(c.Organic);
        OpenHome();
        PanelGameSelect* list = OpenList();
        int onShop = 0, offShop = 0;
        PanelShop::OnShop.Subscribe(this, [&] { ++onShop; });
        PanelShop::OffShop.Subscribe(this, [&] { ++offShop; });

        Shop()->Show();
        Rt().StepFrames(1);
        engine::GameObject* view = Shop()->ScrollViewShowSkin();
        EXPECT_EQ(engine::RectTransform::Find(view)->AnchoredPosition3D(), c.Position) << c.Organic;
        EXPECT_EQ(view->GetTransform().LocalScale(), glm::vec3(c.Scale)) << c.Organic;
        EXPECT_EQ(ShownSelf(Shop()->Native()), c.Native) << c.Organic;
        EXPECT_EQ(onShop, 1);
        EXPECT_FALSE(Home.Clouds->ActiveSelf());
        EXPECT_TRUE(UIManager::Instance()->Get<PanelMain>()->ShopCover()->ActiveSelf());
        for (const auto& native : list->listNative) EXPECT_FALSE(native->IsActiveNativeAds());
        if (!c.Organic) {
            // The unlock and settings panels cover the shop's native area while they are up.
            PanelSetting::OnSetting.Raise();
            EXPECT_FALSE(ShownSelf(Shop()->Native()));
            PanelSetting::OffSetting.Raise();
            EXPECT_TRUE(ShownSelf(Shop()->Native()));
        }

        Shop()->Hide();
        Rt().StepFrames(1);
        EXPECT_EQ(offShop, 1);
        EXPECT_TRUE(Home.Clouds->ActiveSelf());
        EXPECT_FALSE(UIManager::Instance()->Get<PanelMain>()->ShopCover()->ActiveSelf());
        for (const auto& native : list->listNative) EXPECT_TRUE(native->IsActiveNativeAds());
        PanelShop::OnShop.Unsubscribe(this);
        PanelShop::OffShop.Unsubscribe(this);
    }
}

TEST_F(PanelShopTest, TheHomeShopButtonOpensTheShop) {
    OpenHome();
    UIManager::Instance()->Get<PanelMain>()->OnClickOpenShop();
    Rt().StepFrames(1);
    EXPECT_TRUE(Shown(Shop()->GetGameObject()));
}

TEST_F(PanelShopTest, ClosingWaitsForTheInterstitial) {
    PanelShop* shop = OpenShop();
    ReadyInterstitial();
    Mediation->NextShow(Format::Interstitial, pd::ShowOutcome::Closed);
    shop->OnClickClose();
    EXPECT_EQ(Mediation->LastPlacement(), "Panel_shop_close");
    EXPECT_TRUE(ShownSelf(shop->GetGameObject()));
    Rt().StepSeconds(2.0f);
    EXPECT_FALSE(ShownSelf(shop->GetGameObject()));
}

// The arrows: none before the first entry or after the last; each tap plays the switch
// sound and moves one entry; the arrow keys do the same.
TEST_F(PanelShopTest, ArrowsShowWhereThereIsAnEntryToGoToAndMoveOneEntry) {
    PanelShop* shop = OpenShop();
    struct Case {
        int Index;
        bool Prev;
        bool Next;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
        Centre(c.Index);
        EXPECT_EQ(ShownSelf(shop->ButtonPrevItem()), c.Prev) << c.Index;
        EXPECT_EQ(ShownSelf(shop->ButtonNextItem()), c.Next) << c.Index;
    }
    Centre(0);
    Sounds.clear();
    shop->OnClickNextItem();
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(shop->CurrentItemIndex(), 1);
    EXPECT_EQ(Sounds, std::vector<SoundType>{SoundType::SFX_Tap_Switch_Skin});

    engine::Input::InjectKey(engine::KeyCode::Right, true);
    Rt().StepFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Right, false);
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(shop->CurrentItemIndex(), 2);
    engine::Input::InjectKey(engine::KeyCode::Right, true);  // no entry after the last
    Rt().StepFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Right, false);
    Rt().StepSeconds(0.5f);
    EXPECT_EQ(shop->CurrentItemIndex(), 2);

    // A catalog of one skin: the first entry is also the last, so no arrow leads anywhere.
    auto single =
        std::make_shared<SkinInfoSO>(std::vector<SkinInfo>{SkinInfo(1, "Plain", "H_Skin_1", 0, true)});
    single->ValidateSkins();
    Data->SetSkinInfoSO(single);
    shop = OpenShop();
    ASSERT_EQ(shop->ListItem().size(), 1u);
    EXPECT_FALSE(ShownSelf(shop->ButtonPrevItem()));
    EXPECT_FALSE(ShownSelf(shop->ButtonNextItem()));
}

// Entries shrink towards the sides, to 80 % at 520 units, and far ones are not drawn and
// not filmed (an entry never in view has no chicken at all).
TEST_F(PanelShopTest, TheTransitionEffectShrinksSideEntriesAndHidesFarOnes) {
    PanelShop* shop = OpenShop();
    EXPECT_FALSE(Item(2)->SkinInstance()) << "never in view, so no chicken yet";
    engine::GameObject* entry = Item(0)->GetGameObject();
    engine::GameObject* visual = entry->Children().front().get();
    const float hideAt = static_cast<float>(
        static_cast<int>(engine::RectTransform::Find(shop->GetGameObject())->LocalRect().Width()) / 2 +
        PanelShop::kHideMargin);
    struct Case {
        float Distance;
        bool Drawn;
        float Scale;
    };
    for (const Case& c :
         {Case{0.0f, true, 1.0f}, Case{260.0f, true, 0.9f}, Case{520.0f, true, 0.8f},
          Case{hideAt - 1.0f, true, 1.0f - 0.2f * (hideAt - 1.0f) / 520.0f}, Case{hideAt, false, 0.0f}}) {
        shop->OnTransitionEffect(entry, c.Distance);
        EXPECT_EQ(visual->ActiveSelf(), c.Drawn) << c.Distance;
        EXPECT_EQ(Item(0)->IsFilming(), c.Drawn) << c.Distance;
        if (c.Drawn) {
            EXPECT_NEAR(visual->GetTransform().LocalScale().x, c.Scale, 1e-4f) << c.Distance;
        }
    }
    // Closing the shop stops every camera.
    shop->OnTransitionEffect(entry, 0.0f);
    shop->Hide();
    Rt().StepFrames(1);
    for (const auto& item : shop->ListItem()) EXPECT_FALSE(item->IsFilming());
}

}  // namespace
