/*
 * Checks the panel shown after a won game: the reward paid on opening, the advert that triples it,
 * the two layouts, and the ways out through Continue and Home. The shared fixture plays a game to
 * its result, and the tests then call the click handlers and step time. Continue starts the next
 * game behind the panel and hides the panel later, or goes home when no game is left. Touches are
 * blocked during such waits, and the block must be released even if the scene changes first.
 */
#include "Engine/Core/Time.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/Util/EventManager.h"
#include "ResultPanelsFixture.h"

namespace results_test {
namespace {

TEST_F(ResultPanelsTest, WinPanelOpensAfterTheDelayAndPaysTheRewardAtOnce) {
    Start();
    Game()->GameWin();
    // The steps of 2.4 s and 0.2 s stand on either side of the 2.5 s delay, so the panel must open
    // between them, and the coins must not arrive before it does.
    Rt().StepSeconds(2.4f);
    EXPECT_FALSE(Shown(Win())) << "the panel waits 2.5 s of game time";
    EXPECT_EQ(Coins(), 0);
    Rt().StepSeconds(0.2f);
    ASSERT_TRUE(Shown(Win()));
    EXPECT_FALSE(Shown(Lose()));
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Win()->CoinRewardTxt()->GetText(), "100");
    // Three times the reward of 100 is what the player ends up with, not what the advert adds.
    EXPECT_EQ(Win()->CoinRewardX3Txt()->GetText(), "300");
    EXPECT_TRUE(Win()->BtX3Reward()->Interactable());
    EXPECT_TRUE(Win()->IsX3IconPlaying());
    EXPECT_EQ(engine::SaveStore::GetInt("Call_rate_count", 0), 1)
        << "the win counts one game end for the rating";
}

TEST_F(ResultPanelsTest, X3PaysTwiceTheRewardOnceAndStopsTheIcon) {
    Start();
    WinAndWait();
    Rt().StepSeconds(0.5f);  // the icon has turned
    WatchRewarded([this] { Win()->OnClickX3Reward(); });
    EXPECT_EQ(Mediation->LastPlacement(), PanelWin::kPlacementX3);
    // The 100 paid on opening plus twice the reward, 200, makes the 300 that the button promises.
    EXPECT_EQ(Coins(), 300);
    EXPECT_TRUE(Win()->IsX3Rewarded());
    EXPECT_FALSE(Win()->BtX3Reward()->Interactable());
    EXPECT_FALSE(Win()->IsX3IconPlaying());
    const glm::quat rotation = Win()->X3Icon()->GetTransform().LocalRotation();
    // A unit quaternion with w equal to 1 means no rotation at all, so this one component is
    // enough to check.
    EXPECT_FLOAT_EQ(rotation.w, 1.0f) << "the icon's rotation is reset";

    // The button is closed, and a handler call that still gets through pays nothing more.
    EXPECT_FALSE(Win()->BtX3Reward()->Press());
    // The handler is called directly, past the closed button, to show that the panel itself
    // remembers the reward and does not count on the button alone.
    WatchRewarded([this] { Win()->OnClickX3Reward(); });
    EXPECT_EQ(Coins(), 300);
}

TEST_F(ResultPanelsTest, X3WithNoAdvertChangesNothing) {
    // The second argument leaves no rewarded advert to show. The button stays open and its icon
    // keeps playing, so the player can try again.
    Start(true, 0);
    WinAndWait();
    WatchRewarded([this] { Win()->OnClickX3Reward(); });
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Win()->BtX3Reward()->Interactable());
    EXPECT_TRUE(Win()->IsX3IconPlaying());
}

// BannerAfterOpen is the banner's state once the panel is up. NativeUnderSettings is whether the
// native area stays active while the settings cover the panel, and the same value is expected
// under the skin unlock panel.
struct LayoutCase {
    const char* Name;
    bool Organic;
    float ContentScale;
    glm::vec3 ContentPosition;
    glm::vec3 ContinuePosition;
    bool BannerAfterOpen;
    bool NativeUnderSettings;
};

class PanelWinLayout : public ResultPanelsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PanelWinLayout, PlacesTheContentAndHandlesBannersAndNativeArea) {
    const LayoutCase& c = GetParam();
    Start(c.Organic);
    ASSERT_TRUE(AdmobManager::Instance()->IsBannerShowing()) << "the scene asks for a banner when it opens";
    WinAndWait();
    engine::GameObject* content = Win()->MainContent();
    EXPECT_FLOAT_EQ(content->GetTransform().LocalScale().x, c.ContentScale) << c.Name;
    EXPECT_EQ(engine::RectTransform::Of(content)->AnchoredPosition3D(), c.ContentPosition) << c.Name;
    EXPECT_EQ(engine::RectTransform::Of(Win()->BtnContinue())->AnchoredPosition3D(), c.ContinuePosition)
        << c.Name;
    EXPECT_EQ(AdmobManager::Instance()->IsBannerShowing(), c.BannerAfterOpen) << c.Name;

    PanelSetting::OnSetting.Raise();
    EXPECT_EQ(Win()->Native()->ActiveSelf(), c.NativeUnderSettings) << c.Name;
    PanelSetting::OffSetting.Raise();
    EXPECT_TRUE(Win()->Native()->ActiveSelf()) << c.Name;
    // The skin unlock panel raises its own pair of events, and the native area must react to them
    // just as it does to the settings.
    PanelUnlockSkin::OnUnlockSkin.Raise();
    EXPECT_EQ(Win()->Native()->ActiveSelf(), c.NativeUnderSettings) << c.Name;
    PanelUnlockSkin::OffUnlockSkin.Raise();
    EXPECT_TRUE(Win()->Native()->ActiveSelf()) << c.Name;

    // Closing the panel unsubscribes it and, for the advert layout, brings the banner back.
    Win()->Hide();
    Rt().StepFrames(2);
    EXPECT_FALSE(PanelSetting::OnSetting.IsSubscribed(Win())) << c.Name;
    EXPECT_TRUE(AdmobManager::Instance()->IsBannerShowing()) << c.Name;
}

// GoogleTest allows only letters, digits and underscores in a case name, so the name is built from
// the flag: the hyphen in "non-organic" would be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelWinLayout,
    ::testing::Values(LayoutCase{"organic", true, 1.0f, {0, 50, 0}, {0, -700, 0}, true, true},
                      LayoutCase{"non-organic", false, 0.8f, {0, 100, 0}, {0, -500, 0}, false, false}),
    [](const auto& info) { return info.param.Organic ? "Organic" : "NonOrganic"; });

TEST_F(ResultPanelsTest, ContinuePlaysTheNextGameBehindThePanelThenHidesIt) {
    Start();
    WinAndWait();
    // Kept only to compare addresses; the first game is replaced by Continue, so do not read
    // through this pointer afterwards.
    const TestMiniGameController* first = Game();
    std::vector<bool> blocks;
    Global::EventManager::BlockUIRaycast.Subscribe(this, [&](bool block) { blocks.push_back(block); });

    Win()->OnClickContinue();
    EXPECT_NE(Game(), first);
    // Continue moves on to the catalog's second game, where a restart from the lose panel would
    // have kept Tug of war.
    EXPECT_EQ(GameManager::Instance()->GetMiniGameInfo()->GameMode(), MiniGameMode::HOPSCOTCH);
    Rt().StepSeconds(0.4f);
    EXPECT_TRUE(Shown(Win())) << "the panel stays while the next game settles";
    Rt().StepSeconds(0.6f);
    EXPECT_FALSE(Shown(Win()));
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    Global::EventManager::BlockUIRaycast.Unsubscribe(this);
}

TEST_F(ResultPanelsTest, ContinueAfterTheLastGameGoesHomeWithTheGameListWithoutHidingFirst) {
    Start();
    int listOpened = 0;
    GamePlayManager::OnReturnedHomeWithGameList.Subscribe(this, [&] { ++listOpened; });
    WinAndWait();
    Win()->OnClickContinue();  // the second and last game of this catalog
    // Gives the first panel time to hide, so that the panel seen after the second win has really
    // opened again.
    Rt().StepSeconds(1.0f);
    WinAndWait();
    ASSERT_TRUE(Shown(Win()));
    Win()->OnClickContinue();
    EXPECT_TRUE(Shown(Win())) << "the panel is left to go with its scene";
    Rt().StepFrames(5);
    EXPECT_EQ(ActiveScene(), "ResultTest_Home");
    EXPECT_EQ(listOpened, 1);
    // Two wins at 100 coins each; the way home neither pays nor takes anything.
    EXPECT_EQ(Coins(), 200);
    GamePlayManager::OnReturnedHomeWithGameList.Unsubscribe(this);
}

TEST_F(ResultPanelsTest, HomeFromTheWinPanelLogsTheGameAndLoadsHome) {
    Start();
    WinAndWait();
    Win()->OnClickHome();
    Rt().StepFrames(5);
    EXPECT_EQ(EventCount("game_Tug_of_war_home"), 1u);
    EXPECT_EQ(ActiveScene(), "ResultTest_Home");
    EXPECT_EQ(Coins(), 100);
}

// Found by the soak run: a second Continue while the first one's advert played chained a
// second game over the first, and when that sent the visit home, the panel's touch block
// went with its scene and home never took a touch again.
TEST_F(ResultPanelsTest, ASecondContinueIsIgnoredAndABlockHeldAtSceneChangeIsGivenBack) {
    Start();
    WinAndWait();
    std::vector<bool> blocks;
    Global::EventManager::BlockUIRaycast.Subscribe(this, [&](bool block) { blocks.push_back(block); });
    Win()->OnClickContinue();
    const TestMiniGameController* next = Game();
    // This is a copy of the list, so the comparison after the second tap checks the games
    // themselves and their order, not just how many there are.
    const auto pending = GamePlayManager::Instance()->PendingGames();
    // At 0.2 s the panel is still waiting to hide, which is the moment when a second tap can reach
    // it.
    Rt().StepSeconds(0.2f);
    ASSERT_TRUE(Shown(Win())) << "still on screen while the next game settles";
    Win()->OnClickContinue();
    Rt().StepFrames(2);
    EXPECT_EQ(Game(), next) << "the game the first tap started is still the one playing";
    EXPECT_EQ(GamePlayManager::Instance()->PendingGames(), pending);

    // The scene goes while the panel still waits to hide: the block it raised is lifted.
    engine::SceneManager::LoadScene("ResultTest_Home");
    Rt().StepFrames(2);
    // Stops the test if no block was ever raised, since back() on an empty vector is undefined.
    // Only the last value matters here: touches must end up free.
    ASSERT_FALSE(blocks.empty());
    EXPECT_FALSE(blocks.back());
    Global::EventManager::BlockUIRaycast.Unsubscribe(this);
}

// Found by the soak run: a game left in the 2.5 s before its result panel kept every touch
// blocked on the next screen.
TEST_F(ResultPanelsTest, AGameLeftBeforeItsResultPanelGivesTheTouchesBack) {
    Start();
    std::vector<bool> blocks;
    Global::EventManager::BlockUIRaycast.Subscribe(this, [&](bool block) { blocks.push_back(block); });
    Game()->GameLose();
    // One second is well inside the 2.5 s wait, so the scene changes before the result panel has
    // opened. The block raised at the loss must be followed by exactly one release.
    Rt().StepSeconds(1.0f);
    engine::SceneManager::LoadScene("ResultTest_Home");
    Rt().StepFrames(2);
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    Global::EventManager::BlockUIRaycast.Unsubscribe(this);
}

}  // namespace
}  // namespace results_test
