/*
 * Checks the skin offer on the win panel and the panel that presents a newly unlocked skin. The
 * purchase card sells a skin for coins, while the unlock card moves on by a third with a win or a
 * rewarded advert. The offered ids and the progress are reached through static accessors, and
 * showing the win panel reads them, picks replacements where needed and adds the third. A test
 * that needs a particular offer therefore sets them after Start() and before the panel opens.
 * ExpectCard() then compares the saved progress with what the card displays.
 */
#include <set>

#include "Engine/Core/Random.h"
#include "GameAsset/Data/SaveKeys.h"
#include "ResultPanelsFixture.h"

namespace results_test {
namespace {

/// What the unlock card shows after a change of progress.
struct ProgressRow {
    // Progress is in percent and moves in steps of 33, so a full skin stands at 99, not 100.
    float Progress;
    const char* Label;  // null: the label is hidden
    // The fill covers the part still missing: 33 gives 0.67 and 66 gives 0.34. At 99 the skin
    // counts as complete, so 0 is expected instead of 0.01.
    float Fill;
    // The caption tells what one more advert brings. At 33 it leads to 66, hence "Add 33%"; at 66
    // it completes the skin, hence "Free".
    const char* Caption;
};

// The trace text is added to any failure below, which tells apart the several calls made within
// one test.
void ExpectCard(const SkinInfoUI* card, const ProgressRow& row, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_FLOAT_EQ(Static::UnlockSkinProgress(), row.Progress);
    // A tolerance is used because a fraction worked out from a percentage need not equal the
    // literal bit for bit. It is far smaller than the 0.01 that separates 99 from complete.
    EXPECT_NEAR(card->FillProgress()->FillAmount(), row.Fill, 1e-5f);
    EXPECT_EQ(card->ProgressTxt()->GetGameObject()->ActiveSelf(), row.Label != nullptr);
    if (row.Label) {
        EXPECT_EQ(card->ProgressTxt()->GetText(), row.Label);
    }
    EXPECT_EQ(card->UnlockBtTxt()->GetText(), row.Caption);
}

TEST_F(ResultPanelsTest, EachWinAddsAThirdAndAFourthWinDrawsTheSkinAnew) {
    Start();
    WinAndWait();
    // Starting from 0, three wins give 33, 66 and 99. The fourth finds the skin complete, draws
    // again from 0 and so lands on 33.
    const std::vector<ProgressRow> rows = {{33, "33%", 0.67f, "Add 33%"},
                                           {66, "66%", 0.34f, "Free"},
                                           {99, nullptr, 0.0f, "Free"},
                                           {33, "33%", 0.67f, "Add 33%"}};
    std::set<int> offered;
    for (size_t win = 0; win < rows.size(); ++win) {
        // The first row is the win already played by WinAndWait(), so reopening starts with the
        // second.
        if (win > 0) ReopenWin();
        const SkinInfoUI* card = UnlockCard();
        ASSERT_TRUE(ShownSelf(card));
        EXPECT_TRUE(card->IsUnlockCard());
        EXPECT_TRUE(ShownSelf(card->BtUnlock()));
        EXPECT_FALSE(ShownSelf(card->BtPurchase()));
        EXPECT_FALSE(card->GetSkinInfo()->IsUnlocked());
        EXPECT_EQ(card->GetSkinInfo()->Id(), UnlockSkinGroup::UnlockSkinId());
        ExpectCard(card, rows[win], "win " + std::to_string(win + 1));
        // The fourth round is left out because the skin is drawn again there, and the test does
        // not fix which one comes up.
        if (win < 3) offered.insert(card->GetSkinInfo()->Id());
    }
    EXPECT_EQ(offered.size(), 1u) << "the same skin is offered until it reaches 99";
}

TEST_F(ResultPanelsTest, TwoRewardedAdvertsUnlockASkinOfferedAtAThird) {
    // Not organic, which selects the raised layout checked near the end of this test.
    Start(false);
    WinAndWait();
    SkinInfoUI* card = UnlockCard();
    const SkinInfo* skin = card->GetSkinInfo();
    ExpectCard(card, {33, "33%", 0.67f, "Add 33%"}, "first win");

    WatchRewarded([card] { card->OnClickGet(); });
    EXPECT_EQ(Mediation->LastPlacement(), SkinInfoUI::kPlacement);
    ExpectCard(card, {66, "66%", 0.34f, "Free"}, "one advert");
    EXPECT_FALSE(skin->IsUnlocked());
    EXPECT_FALSE(Shown(Unlock()));

    int raised = 0;
    // The handler captures a local by reference and the event is static, so it is unsubscribed as
    // soon as the advert has been watched.
    PanelUnlockSkin::OnUnlockSkin.Subscribe(this, [&] { ++raised; });
    WatchRewarded([card] { card->OnClickGet(); });
    PanelUnlockSkin::OnUnlockSkin.Unsubscribe(this);
    EXPECT_TRUE(skin->IsUnlocked());
    // Reads the store directly as well, to show that the unlock was saved and not just held by the
    // SkinInfo.
    EXPECT_TRUE(engine::SaveStore::GetBool(SaveKeys::SkinIsUnlock(skin->Id()), false));
    // The second advert takes 66 to 99, which unlocks the skin and clears the progress for the
    // next one.
    EXPECT_FLOAT_EQ(Static::UnlockSkinProgress(), 0.0f);
    EXPECT_FALSE(card->BtUnlock()->Interactable());
    EXPECT_FALSE(card->BtPurchase()->Interactable());
    EXPECT_FALSE(ShownSelf(card->FillProgress()));
    // Two taps, two events: the tap is what gets logged, not the unlock.
    EXPECT_EQ(EventCount("game_Tug_of_war_free"), 2u);

    ASSERT_TRUE(Shown(Unlock()));
    EXPECT_EQ(raised, 1);
    ASSERT_NE(Renderer->SkinInstance(), nullptr) << "the skin dances on the renderer";
    EXPECT_FALSE(Win()->Native()->ActiveSelf()) << "the win panel's native area makes way";
    // With a user who is not organic, skin and light sit 300 higher than in the organic layout,
    // where the last test in this file expects 0. The light keeps its depth of 1000 in both.
    EXPECT_EQ(engine::RectTransform::Of(Unlock()->Skin())->AnchoredPosition3D(), glm::vec3(0, 300, 0));
    EXPECT_EQ(engine::RectTransform::Of(Unlock()->Light())->AnchoredPosition3D(), glm::vec3(0, 300, 1000));
    EXPECT_FLOAT_EQ(Unlock()->Skin()->GetTransform().LocalScale().x, 0.8f);

    Unlock()->Hide();
    Rt().StepFrames(2);
    EXPECT_TRUE(Win()->Native()->ActiveSelf());
}

// The parameter is the progress saved before the win, in percent.
class OneAdvertLeft : public ResultPanelsTest, public ::testing::WithParamInterface<float> {};

TEST_P(OneAdvertLeft, AnOfferAtTwoThirdsOrMoreUnlocksWithOneAdvert) {
    Start();
    // Two different locked skins are fixed here, so that no random draw decides which card is
    // tested.
    UnlockSkinGroup::SetPurchaseSkinId(1);
    UnlockSkinGroup::SetUnlockSkinId(2);
    // Saved at 33, the win gives 66 and the advert completes the skin. Saved at 66, the win alone
    // reaches 99, yet the skin stays locked until the advert is watched.
    Static::SetUnlockSkinProgress(GetParam());  // the win adds a third: 66 or 99
    WinAndWait();
    SkinInfoUI* card = UnlockCard();
    ASSERT_EQ(card->GetSkinInfo()->Id(), 2);
    EXPECT_EQ(card->UnlockBtTxt()->GetText(), "Free");
    WatchRewarded([card] { card->OnClickGet(); });
    EXPECT_TRUE(Skin(2)->IsUnlocked());
    EXPECT_FLOAT_EQ(Static::UnlockSkinProgress(), 0.0f);
    EXPECT_TRUE(Shown(Unlock()));
}

// GoogleTest accepts letters, digits and underscores in these names. The cast to int drops the
// decimal point that std::to_string would write for a float, giving SavedAt33 and SavedAt66.
INSTANTIATE_TEST_SUITE_P(Cases, OneAdvertLeft, ::testing::Values(33.0f, 66.0f), [](const auto& info) {
    return "SavedAt" + std::to_string(static_cast<int>(info.param));
});

TEST_F(ResultPanelsTest, ARewardedRequestWithNoAdvertAddsNothing) {
    // With 0 adverts no reward is scripted, so the request ends without one.
    Start(true, 0);
    WinAndWait();
    SkinInfoUI* card = UnlockCard();
    WatchRewarded([card] { card->OnClickGet(); });
    ExpectCard(card, {33, "33%", 0.67f, "Add 33%"}, "no advert");
    EXPECT_EQ(EventCount("game_Tug_of_war_free"), 1u) << "the tap is logged whether or not an advert plays";
}

struct BuyCase {
    // Used in the failure messages; its spaces rule it out as a test name.
    const char* Name;
    int CoinsOverPrice;  // balance minus price when the button is tapped
    bool Bought;
};

class BuyWithCoins : public ResultPanelsTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyWithCoins, ChargesThePriceOnlyWhenTheBalanceCoversIt) {
    const BuyCase& c = GetParam();
    Start();
    WinAndWait();
    SkinInfoUI* card = PurchaseCard();
    ASSERT_TRUE(ShownSelf(card));
    EXPECT_TRUE(ShownSelf(card->BtPurchase()));
    EXPECT_FALSE(ShownSelf(card->BtUnlock()));
    EXPECT_FALSE(ShownSelf(card->FillProgress()));
    const SkinInfo* skin = card->GetSkinInfo();
    EXPECT_EQ(card->PriceTxt()->GetText(), std::to_string(skin->Price()));
    EXPECT_EQ(card->SkinNameTxt()->GetText(), skin->Name());
    // Set after the win, because winning pays coins itself and would shift the balance under test.
    SetCoins(skin->Price() + c.CoinsOverPrice);

    card->OnClickBuy();
    EXPECT_EQ(skin->IsUnlocked(), c.Bought) << c.Name;
    // With a price of 500 and 45 over, 545 coins become 45. One coin short, 499 stays 499.
    EXPECT_EQ(Coins(), c.Bought ? c.CoinsOverPrice : skin->Price() + c.CoinsOverPrice) << c.Name;
    EXPECT_EQ(EventCount("game_Tug_of_war_buy"), c.Bought ? 1u : 0u) << c.Name;
    EXPECT_EQ(Shown(Unlock()), c.Bought) << c.Name;
    EXPECT_EQ(card->BtPurchase()->Interactable(), !c.Bought) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BuyWithCoins,
                         ::testing::Values(BuyCase{"exact balance", 0, true},
                                           BuyCase{"more than enough", 45, true},
                                           BuyCase{"one coin short", -1, false}),
                         [](const auto& info) {
                             // The name depends on the position in the list, so the refused case
                             // has to stay third, or this test has to change with it.
                             return info.index == 2 ? std::string("Refused")
                                                    : "Bought" + std::to_string(info.index);
                         });

TEST_F(ResultPanelsTest, APurchaseSkinBoughtElsewhereIsReplacedButNeverByTheUnlockSkin) {
    Start();
    WinAndWait();
    // The replacement is drawn at random, so one round could pass by luck. Forty fixed seeds cover
    // many draws and still give the same result on each run.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // Puts the saved unlock flags back to their defaults, since the round before left skin 1
        // unlocked.
        for (const SkinRow& row : kSkins)
            engine::SaveStore::SetBool(SaveKeys::SkinIsUnlock(row.Id), row.DefaultUnlock);
        // Skin 1 was on offer and has been bought in the shop; skin 2 is a third unlocked.
        UnlockSkinGroup::SetPurchaseSkinId(1);
        Skin(1)->SetIsUnlocked(true);
        UnlockSkinGroup::SetUnlockSkinId(2);
        Static::SetUnlockSkinProgress(33.0f);
        ReopenWin();
        const int purchase = PurchaseCard()->GetSkinInfo()->Id();
        // Skin 0 is free, 1 is bought and 2 is on the unlock card, which leaves 3 and 4 for sale.
        EXPECT_TRUE(purchase == 3 || purchase == 4) << purchase;
        EXPECT_EQ(UnlockSkinGroup::PurchaseSkinId(), purchase);
        EXPECT_EQ(UnlockCard()->GetSkinInfo()->Id(), 2);
        EXPECT_FLOAT_EQ(Static::UnlockSkinProgress(), 66.0f);

        // The unlock skin is complete at 99: it is drawn anew, never the purchase skin.
        Static::SetUnlockSkinProgress(99.0f);
        // No advert was watched, so skin 2 is still locked at 99. The check asks for a locked skin
        // other than the purchase, with progress starting again at 33.
        ReopenWin();
        EXPECT_EQ(PurchaseCard()->GetSkinInfo()->Id(), purchase) << "a purchase still for sale stays";
        EXPECT_NE(UnlockCard()->GetSkinInfo()->Id(), purchase);
        EXPECT_FALSE(UnlockCard()->GetSkinInfo()->IsUnlocked());
        EXPECT_FLOAT_EQ(Static::UnlockSkinProgress(), 33.0f);
    }
}

TEST_F(ResultPanelsTest, SavedIdsThatPointAtTheSameSkinStillGiveTwoDifferentCards) {
    Start();
    // Both saved ids name skin 3. The purchase card keeps it and the unlock card has to draw
    // another and save the new id.
    UnlockSkinGroup::SetPurchaseSkinId(3);
    UnlockSkinGroup::SetUnlockSkinId(3);
    Static::SetUnlockSkinProgress(33.0f);
    WinAndWait();
    EXPECT_EQ(PurchaseCard()->GetSkinInfo()->Id(), 3);
    EXPECT_NE(UnlockCard()->GetSkinInfo()->Id(), 3);
    EXPECT_EQ(UnlockSkinGroup::UnlockSkinId(), UnlockCard()->GetSkinInfo()->Id());
}

TEST_F(ResultPanelsTest, OneLockedSkinLeftShowsOnlyTheUnlockCard) {
    Start();
    for (int id : {1, 2, 3}) Skin(id)->SetIsUnlocked(true);
    // The last locked skin is saved as the purchase offer, yet it has to move to the unlock card,
    // which takes precedence when one skin is left.
    UnlockSkinGroup::SetPurchaseSkinId(4);
    WinAndWait();
    EXPECT_TRUE(ShownSelf(Group()));
    EXPECT_FALSE(ShownSelf(PurchaseCard()));
    ASSERT_TRUE(ShownSelf(UnlockCard()));
    EXPECT_EQ(UnlockCard()->GetSkinInfo()->Id(), 4);
    EXPECT_EQ(UnlockSkinGroup::UnlockSkinId(), 4);
    ExpectCard(UnlockCard(), {33, "33%", 0.67f, "Add 33%"}, "last skin");
}

TEST_F(ResultPanelsTest, NoLockedSkinLeftHidesTheOffer) {
    Start();
    for (int id : {1, 2, 3, 4}) Skin(id)->SetIsUnlocked(true);
    WinAndWait();
    EXPECT_TRUE(Shown(Win()));
    EXPECT_FALSE(ShownSelf(Group()));
    EXPECT_FLOAT_EQ(Static::UnlockSkinProgress(), 0.0f) << "no progress is counted for no skin";
    // The win still pays its 100 coins although there is nothing to offer.
    EXPECT_EQ(Coins(), 100);
}

TEST_F(ResultPanelsTest, UnlockPanelRaisesItsEventsAndUsesTheOrganicLayout) {
    Start(true);
    std::vector<std::string> events;
    PanelUnlockSkin::OnUnlockSkin.Subscribe(this, [&] { events.push_back("on"); });
    PanelUnlockSkin::OffUnlockSkin.Subscribe(this, [&] { events.push_back("off"); });
    // Opens the panel directly, without a win, so the events and layout are tested apart from the
    // offer.
    Unlock()->Show(*Skin(2));
    Rt().StepFrames(1);
    EXPECT_TRUE(Shown(Unlock()));
    ASSERT_NE(Renderer->SkinInstance(), nullptr);
    EXPECT_EQ(engine::RectTransform::Of(Unlock()->Light())->AnchoredPosition3D(), glm::vec3(0, 0, 1000));
    EXPECT_EQ(engine::RectTransform::Of(Unlock()->Skin())->AnchoredPosition3D(), glm::vec3(0, 0, 0));
    Unlock()->Show(*Skin(3));
    Rt().StepFrames(1);
    EXPECT_EQ(Renderer->GetGameObject()->GetTransform().ChildCount(), 1u)
        << "a second skin replaces the first";
    Unlock()->Hide();
    Rt().StepFrames(1);
    // Show() ran twice but "on" appears once: swapping the skin in an open panel does not raise
    // the event again.
    EXPECT_EQ(events, (std::vector<std::string>{"on", "off"}));
    // Both handlers hold a reference to the local list, so they must be removed from the static
    // events before the test returns.
    PanelUnlockSkin::OnUnlockSkin.Unsubscribe(this);
    PanelUnlockSkin::OffUnlockSkin.Unsubscribe(this);
}

}  // namespace
}  // namespace results_test
