// The local backfill network's adverts outlive nothing: an advert held by its own handlers
// (as the game holds one on screen until it closes) is let go when the network goes, so a
// quit during an advert leaks nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Ads/AdPresenter.h"
#include "Platform/Ads/LocalBackfillAds.h"

namespace {

TEST(LocalBackfillAds, AnAdvertHeldByItsOwnHandlersIsFreedWithTheNetwork) {
    engine::Runtime rt;
    std::weak_ptr<platform::IFullScreenAd> weak;
    {
        platform::BackfillSettings settings;
        auto network = std::make_unique<platform::LocalBackfillAds>(settings);
        network->Initialize([](std::optional<platform::InitializationStatus>) {});
        rt.StepSeconds(settings.InitDelaySeconds + 0.1f);
        ASSERT_TRUE(network->IsInitialized());
        std::shared_ptr<platform::IFullScreenAd> loaded;
        network->Load(platform::FullScreenKind::Interstitial, "unit",
                      [&](std::shared_ptr<platform::IFullScreenAd> ad, std::optional<platform::AdError>) {
                          loaded = ad;
                      });
        rt.StepSeconds(settings.Interstitial.LoadDelaySeconds + 0.1f);
        ASSERT_NE(loaded, nullptr);
        loaded->OnAdFullScreenContentClosed.Subscribe(loaded.get(), [self = loaded] { (void)self; });
        weak = loaded;
        loaded.reset();
        EXPECT_FALSE(weak.expired()) << "its handler holds it, as on screen";
    }
    EXPECT_TRUE(weak.expired());
}

}  // namespace

namespace {

/// How many of `loads` native loads fill, with the given fill rate and faults armed first.
int NativeFills(double fillRate, int faults, int loads, int* clicks = nullptr) {
    engine::Runtime rt;
    platform::AdPresenter::Reset();
    platform::BackfillSettings settings;
    settings.Native.FillRate = fillRate;
    platform::LocalBackfillAds network(settings);
    network.Initialize([](std::optional<platform::InitializationStatus>) {});
    rt.StepSeconds(settings.InitDelaySeconds + 0.1f);
    for (int i = 0; i < faults; ++i)
        platform::AdPresenter::FailNext("backfill:NATIVE", platform::AdFaultStage::Load);
    int filled = 0;
    std::vector<std::shared_ptr<platform::INativeAd>> ads;
    for (int i = 0; i < loads; ++i) {
        network.LoadNative(
            "unit", [&](std::shared_ptr<platform::INativeAd> ad, std::optional<platform::AdError> error) {
                if (ad && !error) {
                    ++filled;
                    ads.push_back(ad);
                }
            });
    }
    rt.StepSeconds(settings.Native.LoadDelaySeconds + 0.1f);
    if (clicks && !ads.empty()) {
        // A tap counts only on a widget the game registered for the advert.
        int widget = 0, other = 0;
        ads[0]->OnAdClicked.Subscribe(&widget, [clicks] { ++*clicks; });
        ads[0]->PerformClick(&widget);
        ads[0]->RegisterView(platform::NativePart::CallToAction, &widget);
        ads[0]->PerformClick(&widget);
        ads[0]->PerformClick(&other);
        rt.StepFrames(2);
    }
    platform::AdPresenter::Reset();
    return filled;
}

TEST(LocalBackfillAds, NativeLoadsFillAtTheirRateAndAnArmedFaultFailsTheNextOne) {
    EXPECT_EQ(NativeFills(1.0, 0, 5), 5);
    EXPECT_EQ(NativeFills(0.0, 0, 5), 0);
    EXPECT_EQ(NativeFills(1.0, 2, 5), 3);
    const int some = NativeFills(0.5, 0, 200);
    EXPECT_GT(some, 60);
    EXPECT_LT(some, 140);
    int clicks = 0;
    NativeFills(1.0, 0, 1, &clicks);
    EXPECT_EQ(clicks, 1);
}

TEST(LocalBackfillAds, NativeLoadsLeaveTheGamesRandomNumbersAlone) {
    engine::Random::InitState(11);
    const float untouched = (engine::Random::Value(), engine::Random::Value());
    engine::Random::InitState(11);
    engine::Random::Value();
    NativeFills(0.5, 0, 5);
    EXPECT_EQ(engine::Random::Value(), untouched);
}

}  // namespace

namespace {

// Banner views are recycled: the next view may be the same object as one let go of, so
// nothing of the old one may reach the new one, and letting one go still takes it off screen.
TEST(LocalBackfillAds, ARecycledBannerViewHearsNothingOfItsLastLifeAndLeavesTheScreenWhenLetGo) {
    engine::Runtime rt;
    platform::AdPresenter::Reset();
    platform::BackfillSettings settings;
    settings.Banner.FillRate = 1.0;
    platform::LocalBackfillAds network(settings);
    network.Initialize([](std::optional<platform::InitializationStatus>) {});
    rt.StepSeconds(settings.InitDelaySeconds + 0.1f);

    // The first view asks for an advert and is let go of (without Destroy) before it answers.
    int oldLoads = 0;
    auto first = network.CreateBannerView("unit-a", platform::AdPosition::BottomCenter, false);
    const platform::IBannerView* firstAddress = first.get();
    first->OnBannerAdLoaded.Subscribe(&oldLoads, [&] { ++oldLoads; });
    first->LoadAd({});
    first->Show();
    ASSERT_EQ(platform::AdPresenter::Views().size(), 1u);
    first.reset();
    EXPECT_TRUE(platform::AdPresenter::Views().empty()) << "a view let go of leaves the screen";

    auto second = network.CreateBannerView("unit-b", platform::AdPosition::TopCenter, true);
    EXPECT_EQ(second.get(), firstAddress) << "the view object is made again, not anew";
    int newLoads = 0;
    second->OnBannerAdLoaded.Subscribe(&newLoads, [&] { ++newLoads; });
    EXPECT_FALSE(second->IsShowing());
    EXPECT_NE(second->GetResponseInfo().ResponseId, "local-response-1");
    // The first view's answer falls due now: it must reach neither listener nor the new view.
    rt.StepSeconds(settings.Banner.LoadDelaySeconds + 0.1f);
    EXPECT_EQ(oldLoads, 0);
    EXPECT_EQ(newLoads, 0) << "the new view asked for nothing yet";
    EXPECT_TRUE(platform::AdPresenter::Views().empty());

    second->LoadAd({{"collapsible", "bottom"}});
    second->Show();
    rt.StepSeconds(settings.Banner.LoadDelaySeconds + 0.1f);
    EXPECT_EQ(newLoads, 1);
    ASSERT_EQ(platform::AdPresenter::Views().size(), 1u);
    const platform::AdView& shown = platform::AdPresenter::Views().begin()->second;
    EXPECT_EQ(shown.UnitId, "unit-b");
    EXPECT_EQ(shown.Position, platform::AdPosition::TopCenter);
    EXPECT_TRUE(shown.Collapsible && shown.Expanded);
    EXPECT_TRUE(shown.Loaded && shown.Showing);
    second->Destroy();
    EXPECT_TRUE(platform::AdPresenter::Views().empty());
    platform::AdPresenter::Reset();
}

}  // namespace
