#include <gtest/gtest.h>

#include <string>

#include "Content/Game.h"
#include "Content/Scenes/SceneNames.h"
#include "Content/UI/Shop/ShopUI.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UI.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/Home/HomeManager.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Skin/SkinRenderer.h"
#include "GameAsset/UI/Home/PanelMain.h"
#include "GameAsset/UI/Home/Shop/PanelShop.h"
#include "GameAsset/UI/Home/Shop/SkinItemUI.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace {

/// The game launched on an empty save, with the home scene open.
class ShopUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        content::RegisterContent();
        engine::SceneManager::LoadScene(content::kLaunchScene);
        Rt.StepFrames(3);
        engine::SceneManager::LoadScene(content::kHomeScene);
        Rt.StepFrames(3);
        ASSERT_TRUE(UIManager::Instance());
    }
    PanelShop* Shop() const { return UIManager::Instance()->Get<PanelShop>(); }
    /// Taps a button the way the console does: it must be on screen and topmost.
    void Tap(const char* handler) {
        engine::Button* button = engine::UI::FindButton(handler);
        ASSERT_TRUE(button) << handler;
        std::string why;
        ASSERT_TRUE(engine::UI::TakesTouches(button, &why)) << handler << ": " << why;
        button->Press();
        Rt.StepSeconds(0.5f);
    }
    nlohmann::json ShopDump() const { return engine::Console::Dump()["shop"]; }

    engine::Runtime Rt;
};

// From the home button through the arrows to a purchase and equipping: every tap reaches
// its handler through a button on top, and the dump follows.
TEST_F(ShopUITest, TheShopIsReachedFromHomeAndEveryButtonReachesItsHandler) {
    Tap("PanelMain/OnClickOpenShop");
    ASSERT_TRUE(Shop()->GetGameObject()->ActiveInHierarchy());
    const SkinInfoSO* catalog = DataManager::Instance()->SkinInfoSO();
    EXPECT_EQ(Shop()->ListItem().size(), catalog->SkinsInfo().size());
    nlohmann::json shop = ShopDump();
    EXPECT_EQ(shop["open"], true);
    EXPECT_EQ(shop["skin"]["state"], "equipped");
    EXPECT_EQ(shop["buttons"]["prev"], false);

    Tap(content::kShopNextHandler);
    const SkinInfo& second = catalog->SkinsInfo()[1];
    shop = ShopDump();
    EXPECT_EQ(shop["index"], 1);
    EXPECT_EQ(shop["skin"]["id"], second.Id());
    ASSERT_EQ(shop["skin"]["state"], "locked");
    EXPECT_EQ(shop["buttons"]["price"], second.Price());

    DataManager::Instance()->CurrencyData()->UpdateCoin(second.Price(), 0.0f);
    Tap(content::kShopBuyHandler);
    EXPECT_EQ(DataManager::Instance()->CurrencyData()->Coin(), 0);
    EXPECT_EQ(ShopDump()["skin"]["state"], "owned");
    Tap("PanelUnlockSkin/OnClickClose");
    Tap(content::kShopEquipHandler);
    EXPECT_EQ(ShopDump()["skin"]["state"], "equipped");
    EXPECT_EQ(HomeManager::Instance()->OnScreenPlayer()->GetGameObject()->Name(), second.SkinPrefab());
    Tap(content::kShopPrevHandler);
    EXPECT_EQ(ShopDump()["index"], 0);
    EXPECT_EQ(ShopDump()["skin"]["state"], "owned");
    Tap(content::kShopSettingHandler);
    EXPECT_TRUE(engine::UI::FindButton("PanelSetting/OnClickClose") != nullptr);
}

// Only the entries on screen film their chicken (the centred one and its neighbours), each
// into its own picture; closing the shop stops them all.
TEST_F(ShopUITest, OnlyTheEntriesOnScreenFilmTheirChicken) {
    Tap("PanelMain/OnClickOpenShop");
    const auto& items = Shop()->ListItem();
    ASSERT_GE(items.size(), 4u);
    EXPECT_TRUE(items[0]->IsFilming());
    EXPECT_TRUE(items[1]->IsFilming());
    for (size_t i = 2; i < items.size(); ++i) EXPECT_FALSE(items[i]->IsFilming()) << i;
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(items[i]->SkinInstance()) << i;
        EXPECT_EQ(items[i]->SkinInstance()->GetGameObject()->Layer(), SkinRenderer::kPreviewLayer) << i;
    }
    EXPECT_LE(ShopDump()["filming"].get<int>(), 3);

    Shop()->Hide();
    Rt.StepSeconds(0.5f);
    EXPECT_EQ(ShopDump()["filming"], 0);
    EXPECT_EQ(ShopDump()["open"], false);
}

}  // namespace
