/*
 * Tests the home screen's main panel: quick play, the return from a game to the game list, the
 * layout for the two kinds of user, and the native area giving way to panels that cover it. Clicks
 * are direct method calls and events from other panels are raised by hand, so no touch input is
 * needed. Where the user kind matters, it is set before OpenHome.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/Core/Log.h"
#include "GameAsset/Home/HomeTestKit.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/UI/PanelUnlockSkin/PanelUnlockSkin.h"
#include "MyLib/Setting/PanelSetting.h"

using namespace hometest;

namespace {

class PanelMainTest : public HomeFixture {
protected:
    // Looks the panel up on each call, because every OpenHome builds a new one.
    PanelMain* Main() const { return UIManager::Instance()->Get<PanelMain>(); }
};

// Quick play needs no advert and may pick any game, but only among those whose template
// exists: a catalog with unbuilt games must not send the player to an empty scene.
TEST_F(PanelMainTest, QuickPlayStartsARandomBuiltGameAtOnce) {
    // Works on a copy. Positions 1 and 4 rely on the order of the test catalog, where HOPSCOTCH is
    // second and THE_FLOOR_IS_LAVA fifth; four of the six games keep a template that exists.
    std::vector<MiniGameInfo> infos = Catalog->MiniGamesInfo();
    infos[1] = MiniGameInfo(MiniGameMode::HOPSCOTCH, "Unbuilt", "", "H_No_Such_Game");
    infos[4] = MiniGameInfo(MiniGameMode::THE_FLOOR_IS_LAVA, "Unbuilt too", "", "H_No_Such_Game_Either");
    auto partly = std::make_shared<MiniGameContainerSO>(std::move(infos));
    Game->SetCatalog(partly);
    // An interstitial is made ready on purpose: only then does the count of 0 at the end show that
    // quick play passes it by.
    ReadyInterstitial();

    std::set<std::string> picked;
    // The pick is random, so the test draws 40 times. If the four games are equally likely, a
    // given one is missed with a chance of 0.75 to the power of 40, about 1 in 100,000.
    for (int i = 0; i < 40; ++i) {
        OpenHome();
        Main()->OnClickQuickPlay();
        // Read before any frame runs, since the game is chosen within the click; only the scene
        // load needs the frames below.
        picked.insert(Game->GetGameMode());
        Rt().StepFrames(2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "H_MiniGame");
    }
    EXPECT_EQ(picked, (std::set<std::string>{"GREEN_LIGHT_RED_LIGHT", "TUG_OF_WAR", "BREAKING_ICE",
                                             "SUGAR_HONEYCOMB"}));
    EXPECT_EQ(Mediation->ShowCalls(Format::Interstitial), 0);
}

TEST_F(PanelMainTest, ReturningAfterTheLastGameOpensTheListWithoutItsAnimation) {
    OpenHome();
    ASSERT_FALSE(UIManager::Instance()->Get<PanelGameSelect>()->GetGameObject()->ActiveSelf());
    // No frame is stepped before the check, so the list must be open by the time Raise returns.
    GamePlayManager::OnReturnedHomeWithGameList.Raise();
    EXPECT_TRUE(UIManager::Instance()->Get<PanelGameSelect>()->GetGameObject()->ActiveSelf());
}

// Organic users: the shop button takes its organic place, the chicken comes closer and the
// native area goes; the others keep the area and get the mediation banner.
TEST_F(PanelMainTest, SetUIPlacesTheShopAndTheChickenByUserKind) {
    struct Case {
        bool Organic;
        float ChickenZ;
        bool NativeShown;
    };
    for (const Case& c : {Case{true, -6.0f, false}, Case{false, -4.5f, true}}) {
        AdjustManager::SetIsUserOrganic(c.Organic);
        OpenHome();
        PanelMain* main = Main();
        // BuildHome gives PanelMain no shop button, so the test adds one, and the place it moves
        // to for organic users. Position and size differ between the two, so the checks can tell a
        // moved button from an untouched one.
        engine::GameObject* shop = engine::GameObject::Create("Shop", main->GetGameObject());
        engine::RectTransform::Of(shop)->Place({1.0f, 1.0f}, {-40.0f, -200.0f}, {300.0f, 120.0f});
        engine::Button* button = shop->AddComponent<engine::Button>();
        engine::GameObject* place = engine::GameObject::Create("ShopPos", main->GetGameObject());
        engine::RectTransform::Of(place)->Place({0.5f, 0.0f}, {250.0f, 170.0f}, {480.0f, 170.0f});
        main->SetBtnShop(button);
        main->SetBtnShopPos(&place->GetTransform());

        // Called by hand, because the button and its place were set after the scene had opened.
        main->SetUI();
        EXPECT_EQ(main->chickenPos->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, c.ChickenZ));
        EXPECT_EQ(main->Native()->ActiveSelf(), c.NativeShown);
        const glm::vec2 at = engine::RectTransform::Of(shop)->AnchoredPosition();
        EXPECT_EQ(at, c.Organic ? glm::vec2(250.0f, 170.0f) : glm::vec2(-40.0f, -200.0f))
            << "organic " << c.Organic;
        EXPECT_EQ(engine::RectTransform::Of(shop)->SizeDelta(),
                  c.Organic ? glm::vec2(480.0f, 170.0f) : glm::vec2(300.0f, 120.0f))
            << "organic " << c.Organic;
    }
}

// The settings and unlock panels cover the native area, so it goes while either is open.
TEST_F(PanelMainTest, NativeAreaHidesWhileACoveringPanelIsOpenForUsersWhoSeeAdverts) {
    struct Cover {
        const char* Name;
        // Pointers, so that the loop raises the panels' own events.
        engine::Event<>* On;
        engine::Event<>* Off;
    };
    AdjustManager::SetIsUserOrganic(false);
    OpenHome();
    for (const Cover& c :
         {Cover{"settings", &PanelSetting::OnSetting, &PanelSetting::OffSetting},
          Cover{"unlock", &PanelUnlockSkin::OnUnlockSkin, &PanelUnlockSkin::OffUnlockSkin}}) {
        // On the second pass this also proves that the settings events left the area shown.
        ASSERT_TRUE(Main()->Native()->ActiveSelf()) << c.Name;
        c.On->Raise();
        EXPECT_FALSE(Main()->Native()->ActiveSelf()) << c.Name;
        c.Off->Raise();
        EXPECT_TRUE(Main()->Native()->ActiveSelf()) << c.Name;
    }
}

}  // namespace
