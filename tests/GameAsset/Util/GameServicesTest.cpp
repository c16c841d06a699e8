// The game's one service façade: each promise holds with the services running and without
// a services object at all (a test scene, a start before consent).
#include "Engine/Core/GameObject.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/Util/GameServices.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "Korvo3rd/ServicesFixture.h"

#include <string>

namespace {

// Runs the façade in two settings. Tests that skip Boot() have no AdsManager and check what a call
// does on its own, while the others script advert outcomes on the mediation double and step the
// runtime to let them play. Callbacks are counted or written to a string, which shows both how
// often and in what order they ran.
class GameServicesTest : public ServicesFixture {
protected:
    /// Boots the services with an interstitial, a rewarded advert and a banner to hand.
    void BootWithAdverts(pd::ShowOutcome interstitial, pd::ShowOutcome rewarded) {
        // Set before Boot(), so that the services start with a banner unit; the tests later ask
        // about it by this same id.
        Settings.Mediation.BannerAdUnitId = "banner";
        Boot();
        PanelRating::SetIsCallShowRate(true);  // the interstitial gate is open
        Mediation->NextLoad(Format::Interstitial, pd::LoadOutcome::Ready);
        Mediation->NextShow(Format::Interstitial, interstitial);
        Mediation->NextLoad(Format::Rewarded, pd::LoadOutcome::Ready);
        Mediation->NextShow(Format::Rewarded, rewarded);
        // Time for the services to start and the scripted loads to finish. Without it the first
        // request could come before an advert is ready.
        Rt().StepSeconds(2.0f);
        ASSERT_NE(AdsManager::Instance(), nullptr);
    }
};

TEST_F(GameServicesTest, WithoutServicesEveryCallKeepsItsPromiseAtOnce) {
    ASSERT_EQ(AdsManager::Instance(), nullptr);
    int next = 0, rewarded = 0, closed = 0;
    // The runtime is not stepped in this test, so a callback that is counted below must have run
    // inside the call itself.
    GameServices::ShowInterstitial("Panel_shop_close", [&] { ++next; });
    GameServices::ShowRewarded("Shop_unlock_skin", [&] { ++rewarded; }, [&] { ++closed; });
    GameServices::ShowRewarded("Shop_unlock_skin", [&] { ++rewarded; });  // closed is optional
    EXPECT_EQ(next, 1);
    EXPECT_EQ(rewarded, 0);
    // Two rewarded requests but one count, since the second passes no closed callback. Neither
    // grants the reward, because no advert was watched.
    EXPECT_EQ(closed, 1);

    GameServices::ShowBanner();
    GameServices::HideBanner();
    GameServices::ShowBackfillBanner(true);
    GameServices::HideBackfillBanner();
    GameServices::ShowMRec();
    GameServices::HideMRec();
    GameServices::ShowAppOpenOnResume();
    GameServices::ShowAppOpenAtLaunch();
    EXPECT_FALSE(GameServices::ShowImageInterstitial());
    GameServices::LogEvent("shop_open", {{"coins", 120.0}});
    EXPECT_FALSE(GameServices::RatingCheck());  // no rating panel in the scene
    // With no mini-game selected the mode part reads NONE, and the suffix brings its own
    // underscore.
    EXPECT_EQ(GameServices::GameEventName("_home"), "game_NONE_home");

    // The "no adverts" purchase is saved without a services object too.
    EXPECT_FALSE(GameServices::IsAdsRemoved());
    GameServices::RemoveAds();
    EXPECT_TRUE(GameServices::IsAdsRemoved());
}

TEST_F(GameServicesTest, AnInterstitialContinuesOnceAfterTheAdvertWithItsPlacement) {
    BootWithAdverts(pd::ShowOutcome::Closed, pd::ShowOutcome::Rewarded);
    int next = 0;
    GameServices::ShowInterstitial("Panel_shop_close", [&] { ++next; });
    // Checked before any time is stepped, to prove that the game waits for the advert instead of
    // going on underneath it.
    EXPECT_EQ(next, 0);  // the advert is on screen
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Mediation->ShowCalls(Format::Interstitial), 1);
    EXPECT_EQ(Mediation->LastPlacement(), "Panel_shop_close");
}

TEST_F(GameServicesTest, ARewardedAdvertGrantsThenClosesWithItsPlacement) {
    BootWithAdverts(pd::ShowOutcome::Closed, pd::ShowOutcome::Rewarded);
    std::string order;
    GameServices::ShowRewarded("Shop_unlock_skin", [&] { order += "reward "; }, [&] { order += "closed"; });
    Rt().StepSeconds(1.0f);
    // The string records the order as well as the count: the reward has to arrive before the
    // close, and a repeated callback would show up as extra text.
    EXPECT_EQ(order, "reward closed");
    EXPECT_EQ(Mediation->LastPlacement(), "Shop_unlock_skin");
}

TEST_F(GameServicesTest, EventsWithParametersReachTheAnalyticsService) {
    Boot();
    GameServices::LogEvent("shop_buy_skin", {{"skin", "Skin_4"}, {"price", 500.0}});
    const auto events = Analytics->Named("shop_buy_skin");
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].Parameters.size(), 2u);
    // Parameters are expected in the order given and with their types kept: text stays a string
    // and a number stays a double.
    EXPECT_EQ(std::get<std::string>(events[0].Parameters[0].Value), "Skin_4");
    EXPECT_EQ(std::get<double>(events[0].Parameters[1].Value), 500.0);
}

TEST_F(GameServicesTest, RemovingAdvertsTakesTheBannerAwayAndStopsInterstitials) {
    BootWithAdverts(pd::ShowOutcome::Closed, pd::ShowOutcome::Rewarded);
    GameServices::ShowBanner();
    // Makes sure the banner was really up, as its absence after the purchase would otherwise prove
    // nothing.
    ASSERT_TRUE(Mediation->IsBannerShowing("banner"));
    GameServices::RemoveAds();
    EXPECT_TRUE(GameServices::IsAdsRemoved());
    EXPECT_FALSE(Mediation->IsBannerShowing("banner"));
    GameServices::ShowBanner();
    EXPECT_FALSE(Mediation->IsBannerShowing("banner"));
    int next = 0;
    GameServices::ShowInterstitial("Panel_shop_close", [&] { ++next; });
    // The callback runs at once, although a loaded interstitial is waiting, and the show count
    // stays at 0. Removing adverts must not hold up the game's flow.
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Mediation->ShowCalls(Format::Interstitial), 0);
}

TEST_F(GameServicesTest, TheRatingCheckCountsGameEndsOnTheScenesRatingPanel) {
    // Boot() is not called here: the rating check needs just a GlobalObject that knows its rating
    // panel.
    engine::GameObject* holder = engine::GameObject::Create("GlobalObject");
    auto* rating = holder->AddComponent<PanelRating>();
    holder->AddComponent<GlobalObject>()->SetPanelRating(rating);
    EXPECT_FALSE(GameServices::RatingCheck());
    EXPECT_FALSE(GameServices::RatingCheck());
    // The count is kept in the save store, so it can carry over from one session to the next.
    EXPECT_EQ(engine::SaveStore::GetInt(Korvo3rdSaveKeys::CallRateCount), 2);
    EXPECT_TRUE(GameServices::RatingCheck());  // the third end: the prompt's moment
    EXPECT_TRUE(rating->IsShowing());
}

}  // namespace
