// The shapes and their selection: the saved unlock with its price default, the catalog
// file and its errors, the item's look, buying with coins, the panel's hide sequence, and
// the lost shape replayed without the selection.
#include "Engine/Core/Catalog.h"
#include "Engine/Core/Log.h"
#include "GameAsset/Data/SaveKeys.h"
#include "HoneycombTestKit.h"
#include "MyLib/Util/EventManager.h"

namespace honeycomb_test {
namespace {

TEST_F(HoneycombTable, AShapeIsUnlockedByItsPriceUntilWrittenAndFreeShapesAreNeverWritten) {
    const HoneycombData free(10, "T", 0, "");
    const HoneycombData negative(11, "T", -5, "");
    const HoneycombData priced(12, "T", 200, "");
    EXPECT_TRUE(free.IsUnlocked());
    EXPECT_TRUE(negative.IsUnlocked());
    EXPECT_FALSE(priced.IsUnlocked());
    // Asking whether a free shape is unlocked must not store the answer, so the check is for a
    // missing key and not for a false value.
    EXPECT_FALSE(engine::SaveStore::HasKey("Honeycomb_10_is_unlocked"));
    EXPECT_FALSE(engine::SaveStore::HasKey("Honeycomb_11_is_unlocked"));

    priced.SetIsUnlocked(true);
    EXPECT_TRUE(engine::SaveStore::GetBool("Honeycomb_12_is_unlocked", false));
    // A new object with the same id sees the purchase, because the flag lives in the save store
    // under the id. Once written, it wins over the price, here 999.
    EXPECT_TRUE(HoneycombData(12, "T", 999, "").IsUnlocked()) << "bought for good, whatever the price";

    EXPECT_FALSE(priced.IsCompleted());
    priced.SetIsCompleted(true);
    EXPECT_TRUE(engine::SaveStore::GetBool("Honeycomb_12_is_completed", false));
}

TEST_F(HoneycombTable, TheFallbackShapeIsTheFirstUnlockedOrElseTheFirst) {
    ShapeInfoSO shapes(
        {HoneycombData(1, "T", 100, ""), HoneycombData(2, "T", 0, ""), HoneycombData(3, "T", 0, "")});
    // Shapes 2 and 3 are both free and the earlier one is expected. Despite the method's name the
    // answer is fixed, so no seed matters here.
    EXPECT_EQ(shapes.GetRandomUnlockedData()->Id(), 2);
    ShapeInfoSO locked({HoneycombData(1, "T", 100, ""), HoneycombData(2, "T", 100, "")});
    EXPECT_EQ(locked.GetRandomUnlockedData()->Id(), 1);

    engine::LogCapture log;
    ShapeInfoSO empty;
    EXPECT_EQ(empty.GetRandomUnlockedData(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "shape catalog is empty"));

    // Replaces the catalog from SetUp. It has to happen before Build, which hands the catalog to
    // the controller.
    catalog = std::make_shared<ShapeInfoSO>();
    Build();
    controller->StartGame(nullptr);
    EXPECT_FALSE(controller->IsGameStart());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no shape to play"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PanelSelectShape: no shapes to offer"));
}

TEST(ShapeCatalog, TheShippedCatalogHasSixShapesOrMoreWithTheirOwnNumbers) {
    const auto shapes = ShapeInfoSO::Load();
    // A lower bound and not an exact count, so shapes can be added to the catalog without changing
    // this test.
    ASSERT_GE(shapes->Datas().size(), 6u);
    bool anyFree = false;
    bool anyPriced = false;
    for (const HoneycombData& data : shapes->Datas()) {
        EXPECT_FALSE(data.HoneycombPrefab().empty());
        EXPECT_FALSE(data.PreviewSprName().empty());
        EXPECT_EQ(data.CompleteCoinReward(), HoneycombData::kDefaultCompleteCoinReward);
        anyFree |= data.UnlockPrice() <= 0;
        anyPriced |= data.UnlockPrice() > 0;
    }
    EXPECT_TRUE(anyFree && anyPriced);
}

TEST(ShapeCatalog, AMalformedCatalogIsReportedByFileEntryAndField) {
    // The message is only a part of the expected error text, enough to show that the file, entry
    // or field at fault is named.
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"_datas": []})", "Shapes.json: field '_datas': the catalog is empty"},
        {R"({"_shapes": []})", "'_datas'"},
        {R"({"_datas": [{"_id": 1, "_unlockPrice": 0}]})", "(id 1): field '_honeycombPrefab'"},
        {R"({"_datas": [{"_id": 1, "_honeycombPrefab": "", "_unlockPrice": 0}]})", "must not be empty"},
        {R"({"_datas": [{"_id": 1, "_honeycombPrefab": "A", "_unlockPrice": 0},
                        {"_id": 1, "_honeycombPrefab": "B", "_unlockPrice": 0}]})",
         "a second shape with this number"},
        {R"({"_datas": [{"_id": 1, "_honeycombPrefab": "A", "_unlockPrice": "cheap"}]})", "'_unlockPrice'"},
        {"{not json", "Shapes.json"},
    };
    for (const Case& c : cases) {
        try {
            ShapeInfoSO::Parse("Shapes.json", c.text);
            // Reached only if Parse returns, which means the bad text was accepted. Just
            // CatalogError is caught, so another kind of exception fails the test too.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::CatalogError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(HoneycombTable, EachItemShowsItsShapeAsUnlockedLockedWithItsPriceOrCompleted) {
    // Saved before Build, because the items take their look from the saved state while the panel
    // is set up.
    Shape(3)->SetIsCompleted(true);
    Build();
    auto shown = [](ItemShapeUI* item, const char* child) {
        return item->GetGameObject()->FindChild(child)->ActiveSelf();
    };
    // Each state has its own look: unlocked shows only the plain lid, locked shows the gold lid
    // and the price, and completed shows none of the three.
    EXPECT_TRUE(shown(items[0], "Lid"));
    EXPECT_FALSE(shown(items[0], "LidGold"));
    EXPECT_FALSE(shown(items[0], "Bottom"));
    EXPECT_FALSE(shown(items[1], "Lid"));
    EXPECT_TRUE(shown(items[1], "LidGold"));
    EXPECT_TRUE(shown(items[1], "Bottom"));
    EXPECT_EQ(items[1]
                  ->GetGameObject()
                  ->FindChild("Bottom")
                  ->FindChild("Price")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "150");
    EXPECT_FALSE(shown(items[2], "Lid"));
    EXPECT_FALSE(shown(items[2], "LidGold"));
    EXPECT_FALSE(shown(items[2], "Bottom"));
    // Four items for three shapes: the spare keeps its editor look.
    EXPECT_EQ(items[3]->Data(), nullptr);
    EXPECT_TRUE(shown(items[3], "Lid") && shown(items[3], "LidGold") && shown(items[3], "Bottom"));
}

class BuyShape : public HoneycombTable {
protected:
    int Coins() const { return DataManager::Instance()->CurrencyData()->Coin(); }
    void SetCoins(int coins) {
        CurrencyData* data = DataManager::Instance()->CurrencyData();
        // UpdateCoin takes a change and not a total, so the present balance is subtracted: going
        // from 500 to 150 passes -350.
        data->UpdateCoin(coins - data->Coin(), 0.0f);
    }
};

TEST_F(BuyShape, TooFewCoinsDoNothingAtAll) {
    // One coin short of shape 2's price of 150, the closest balance that must still be turned
    // down.
    SetCoins(149);
    Build();
    // Capturing starts after Build, so only messages caused by the press are counted.
    engine::LogCapture log;
    items[1]->OnClickItem();
    // The hide sequence takes about one second, so three would be enough to reveal one that had
    // started by mistake.
    rt.StepSeconds(3.0f);
    EXPECT_EQ(Coins(), 149);
    EXPECT_FALSE(engine::SaveStore::HasKey(SaveKeys::HoneycombIsUnlocked(2)));
    EXPECT_FALSE(controller->IsGameStart());
    EXPECT_TRUE(select->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(select->IsHiding());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u)
        << "and no message either";
}

TEST_F(BuyShape, ExactlyThePriceBuysTheShapeAndStartsItBehindTheHideSequence) {
    SetCoins(150);
    Build();
    std::vector<bool> blocks;
    // The callback writes to a local vector, so it must be unsubscribed before the test ends.
    Global::EventManager::BlockUIRaycast.Subscribe(this, [&blocks](bool b) { blocks.push_back(b); });
    const glm::vec2 even = engine::RectTransform::Find(items[0]->GetGameObject())->AnchoredPosition();
    const glm::vec2 odd = engine::RectTransform::Find(items[1]->GetGameObject())->AnchoredPosition();
    items[1]->OnClickItem();
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(engine::SaveStore::GetBool(SaveKeys::HoneycombIsUnlocked(2), false));
    EXPECT_TRUE(controller->IsGameStart());
    // The game has started within the click itself, before a frame has run. The panel only fades
    // out in front of it.
    EXPECT_EQ(controller->TempData(), Shape(2));
    EXPECT_EQ(blocks, std::vector<bool>({true}));

    // Just before the sequence ends at about one second the panel is nearly transparent but still
    // active. The next step, to 1.05 s, goes past the end.
    rt.StepSeconds(0.95f);
    EXPECT_LT(select->GetGameObject()->GetComponent<engine::CanvasGroup>()->Alpha(), 0.05f);
    EXPECT_TRUE(select->GetGameObject()->ActiveSelf());
    EXPECT_EQ(blocks, std::vector<bool>({true})) << "touches stay blocked until the panel has gone";
    rt.StepSeconds(0.1f);
    EXPECT_FALSE(select->GetGameObject()->ActiveSelf());
    EXPECT_EQ(blocks, std::vector<bool>({true, false}));
    // Even items slide left and odd ones right by half the screen's width.
    EXPECT_NEAR(engine::RectTransform::Find(items[0]->GetGameObject())->AnchoredPosition().x, even.x - 540.0f,
                1e-3f);
    EXPECT_NEAR(engine::RectTransform::Find(items[1]->GetGameObject())->AnchoredPosition().x, odd.x + 540.0f,
                1e-3f);
    Global::EventManager::BlockUIRaycast.Unsubscribe(this);
}

TEST_F(BuyShape, AnUnlockedShapeStartsAtOnceForNothingAndAFurtherPressChargesNothing) {
    SetCoins(500);
    Build();
    items[0]->OnClickItem();
    EXPECT_TRUE(controller->IsGameStart());
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(engine::SaveStore::HasKey(SaveKeys::HoneycombIsUnlocked(1)))
        << "a free shape is never written";
    // The balance of 500 would cover the price of 150, so only the game already under way can stop
    // this sale.
    items[1]->OnClickItem();
    EXPECT_EQ(Coins(), 500) << "a shape that will not be played is not sold";
    EXPECT_EQ(controller->TempData(), Shape(1));
}

TEST_F(HoneycombTable, ALostShapeIsReplayedWithoutTheSelectionOnceAndAWinShowsTheSelectionAgain) {
    Build();
    controller->StartGame(Shape(2));
    TraceToStep2();
    // The line spans 495..505 and the zone 170..230, a clear miss that loses the game.
    PlaceLine(500.0f, 200.0f, 60.0f);
    control->Step2OnPointerDown();
    ASSERT_EQ(loses, 1);
    ASSERT_EQ(SugarHoneycombController::PrevShape(), 2);
    // Destroying the whole game and running a frame leaves only static and saved state, so the
    // replay below can come only from the remembered shape.
    engine::GameObject::Destroy(root);
    rt.StepFrames(1);

    Build();
    EXPECT_TRUE(controller->IsGameStart()) << "straight to play";
    EXPECT_EQ(controller->TempData(), Shape(2));
    EXPECT_FALSE(select->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(SugarHoneycombController::PrevShape()) << "replayed once, then forgotten";
    TraceToStep2();
    // Shape 2 has a single group, so one good tap wins.
    PlaceLine(300.0f, 300.0f, 80.0f);
    control->Step2OnPointerDown();
    ASSERT_EQ(wins, 1);
    engine::GameObject::Destroy(root);
    rt.StepFrames(1);

    // The replay used up the remembered shape and the win stored no new one, so the third game
    // opens with the selection.
    Build();
    EXPECT_FALSE(controller->IsGameStart());
    EXPECT_TRUE(select->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace honeycomb_test
