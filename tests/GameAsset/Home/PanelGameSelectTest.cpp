/*
 * Tests the list of mini-games: how its entries and native advert units are laid out, what an
 * entry shows, and what choosing a game or closing the list does. Saves, the catalog or the user
 * kind are set first, and the home scene and the list are opened after, so that the list is built
 * from them. Where an advert is ready, a click is checked twice, right after the call and again
 * after stepping time, which separates what happens at once from what waits for the advert.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Save/SaveStore.h"
#include "GameAsset/Home/HomeTestKit.h"
#include "MyLib/Setting/PanelSetting.h"

using namespace hometest;

namespace {

// Both helpers read the list of the current visit, so call them only after OpenHome.
class PanelGameSelectTest : public HomeFixture {
protected:
    /// "G:<MODE>" for an entry, "N" for a native unit, in list order.
    std::vector<std::string> ListShape() const {
        std::vector<std::string> shape;
        for (engine::GameObject* child : ListChildren()) {
            if (auto* item = child->GetComponent<MiniGameUIItem>()) {
                shape.push_back(std::string("G:") + ToString(item->GameInfo()->GameMode()));
            } else if (child->GetComponent<NativeAdsUI>()) {
                shape.push_back("N");
            } else {
                // A child of neither kind still takes a place in the shape, so that the comparison
                // fails instead of passing over it.
                shape.push_back("?");
            }
        }
        return shape;
    }
    // Finds an entry by its mode, skipping empty handles, and gives nullptr when the list has no
    // such game.
    MiniGameUIItem* Entry(MiniGameMode mode) const {
        for (const auto& item : List()->Items())
            if (item.Get() && item->GameInfo()->GameMode() == mode) return item.Get();
        return nullptr;
    }
};

// With six games: games 1 to 3, a native unit, games 4 to 6, a native unit; shorter catalogs
// put a unit only after each full three.
TEST_F(PanelGameSelectTest, ListPutsANativeUnitAfterEveryThirdEntry) {
    struct Case {
        size_t Games;
        std::vector<std::string> Shape;
    };
    const std::vector<Case> cases = {
        {6,
         {"G:GREEN_LIGHT_RED_LIGHT", "G:HOPSCOTCH", "G:TUG_OF_WAR", "N", "G:BREAKING_ICE",
          "G:THE_FLOOR_IS_LAVA", "G:SUGAR_HONEYCOMB", "N"}},
        {4, {"G:GREEN_LIGHT_RED_LIGHT", "G:HOPSCOTCH", "G:TUG_OF_WAR", "N", "G:BREAKING_ICE"}},
        {2, {"G:GREEN_LIGHT_RED_LIGHT", "G:HOPSCOTCH"}},
    };
    const std::vector<MiniGameInfo> all = Catalog->MiniGamesInfo();
    for (const Case& c : cases) {
        // Takes the first Games entries of the full catalog, so 4 keeps one game after the first
        // full three, and that game must get no unit behind it.
        auto shortCatalog = std::make_shared<MiniGameContainerSO>(
            std::vector<MiniGameInfo>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.Games)));
        // Set before OpenHome, so that the list of this visit is built from the short catalog.
        Game->SetCatalog(shortCatalog);
        OpenHome();
        OpenList();
        EXPECT_EQ(ListShape(), c.Shape) << c.Games << " games";
        // Integer division counts the full threes: 6 / 3 is 2, 4 / 3 is 1 and 2 / 3 is 0.
        EXPECT_EQ(List()->listNative.size(), c.Games / 3) << c.Games << " games";
    }
}

TEST_F(PanelGameSelectTest, EntriesShowNameAndTheSavedCountsWhenTheListIsBuilt) {
    // The two counts differ, so that swapped labels would show.
    engine::SaveStore::SetInt(MiniGameInfo::WinCountKey(MiniGameMode::TUG_OF_WAR), 7);
    engine::SaveStore::SetInt(MiniGameInfo::LoseCountKey(MiniGameMode::TUG_OF_WAR), 12);
    OpenHome();
    OpenList();
    MiniGameUIItem* tug = Entry(MiniGameMode::TUG_OF_WAR);
    ASSERT_NE(tug, nullptr);
    EXPECT_EQ(tug->GameNameTxt()->GetText(), "TUG_OF_WAR");
    EXPECT_EQ(tug->WinCountTxt()->GetText(), "7");
    EXPECT_EQ(tug->LoseCountTxt()->GetText(), "12");
    // Nothing was saved for this game, and a missing count must read as 0, not as a blank.
    MiniGameUIItem* never = Entry(MiniGameMode::BREAKING_ICE);
    EXPECT_EQ(never->WinCountTxt()->GetText(), "0");
    EXPECT_EQ(never->LoseCountTxt()->GetText(), "0");
}

// The click is logged at once, naming the game, while the advert is still up; the game is
// chosen and the mini-game scene loads only when the advert has closed.
TEST_F(PanelGameSelectTest, ChoosingAGameWaitsForTheInterstitialAndLogsTheClickAtOnce) {
    OpenHome();
    OpenList();
    ReadyInterstitial();
    // Scripts how the next interstitial ends, so it has to come before the click that shows it.
    Mediation->NextShow(Format::Interstitial, pd::ShowOutcome::Closed);

    Entry(MiniGameMode::THE_FLOOR_IS_LAVA)->OnClickMe();
    EXPECT_EQ(Mediation->LastPlacement(), "Select_minigame");
    EXPECT_EQ(Analytics->Named("click_game_THE_FLOOR_IS_LAVA").size(), 1u);
    EXPECT_EQ(Game->GetGameMode(), "NONE");
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "H_Home");

    // Gives the advert time to close and the scene load that follows it time to finish.
    Rt().StepSeconds(2.0f);
    EXPECT_EQ(Game->GetGameMode(), "THE_FLOOR_IS_LAVA");
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "H_MiniGame");
}

TEST_F(PanelGameSelectTest, ClickEventReplacesBlanksInTheGameName) {
    // The display name differs from the mode here, which shows that the event is named after the
    // first (Tug_of_War) while GetGameMode gives the second (TUG_OF_WAR).
    std::vector<MiniGameInfo> infos{
        MiniGameInfo(MiniGameMode::TUG_OF_WAR, "Tug of War", "", "TestGame_TUG_OF_WAR")};
    auto named = std::make_shared<MiniGameContainerSO>(std::move(infos));
    Game->SetCatalog(named);
    OpenHome();
    OpenList();
    Entry(MiniGameMode::TUG_OF_WAR)->OnClickMe();  // no advert ready: the game starts at once
    EXPECT_EQ(Analytics->Named("click_game_Tug_of_War").size(), 1u);
    EXPECT_EQ(Game->GetGameMode(), "TUG_OF_WAR");
}

TEST_F(PanelGameSelectTest, CloseHidesTheListAfterTheInterstitialAndBringsTheCloudsBack) {
    OpenHome();
    OpenList();
    // Switched off by hand, so that finding them on at the end must come from closing the list.
    Home.Clouds->SetActive(false);
    ReadyInterstitial();
    Mediation->NextShow(Format::Interstitial, pd::ShowOutcome::Closed);

    List()->OnClickClose();
    EXPECT_EQ(Mediation->LastPlacement(), "Close_list_minigame");
    EXPECT_TRUE(List()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Home.Clouds->ActiveSelf());

    Rt().StepSeconds(2.0f);
    EXPECT_FALSE(List()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Home.Clouds->ActiveSelf());
}

// Users who see adverts lose the units while settings cover the list and get them back
// after; organic users never see them.
TEST_F(PanelGameSelectTest, NativeUnitsFollowTheSettingsPanelForUsersWhoSeeAdverts) {
    struct Case {
        bool Organic;
        bool ShownAtFirst;
        bool ShownAfterSettings;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, false, false}}) {
        // Set before OpenHome, so that the new list starts out for this kind of user.
        AdjustManager::SetIsUserOrganic(c.Organic);
        OpenHome();
        PanelGameSelect* list = OpenList();
        // The full catalog of six games gives two units. The check also guards shown(), which
        // would be true for an empty list.
        ASSERT_EQ(list->listNative.size(), 2u);
        auto shown = [&] {
            bool all = true;
            for (auto& unit : list->listNative) all = all && unit->GetGameObject()->ActiveSelf();
            return all;
        };
        EXPECT_EQ(shown(), c.ShownAtFirst) << "organic " << c.Organic;
        // The events are raised directly, without opening the settings panel itself.
        PanelSetting::OnSetting.Raise();
        EXPECT_FALSE(shown()) << "organic " << c.Organic;
        PanelSetting::OffSetting.Raise();
        EXPECT_EQ(shown(), c.ShownAfterSettings) << "organic " << c.Organic;
    }
}

TEST_F(PanelGameSelectTest, NativeUnitsAreNotTappableWhileTheRatingPanelIsUp) {
    AdjustManager::SetIsUserOrganic(false);
    OpenHome();
    // The rating panel goes up before the list, so the units must respect a panel that was there
    // when they first appeared.
    Global->GetPanelRating()->Show();
    Rt().StepFrames(1);
    ASSERT_TRUE(Global->GetPanelRating()->IsShowing());
    PanelGameSelect* list = OpenList();
    ASSERT_EQ(list->listNative.size(), 2u);
    for (auto& unit : list->listNative) EXPECT_FALSE(unit->IsActiveNativeAds());
}

// Calls ShowImmediate itself, because OpenList also steps a frame and would hide a late opening.
// Items holds the six game entries only, without the two native units that ListChildren would add.
TEST_F(PanelGameSelectTest, ShowImmediateOpensTheListWithinTheSameFrame) {
    OpenHome();
    EXPECT_FALSE(List()->GetGameObject()->ActiveSelf());
    List()->ShowImmediate();
    EXPECT_TRUE(List()->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(List()->Items().size(), 6u);
}

}  // namespace
