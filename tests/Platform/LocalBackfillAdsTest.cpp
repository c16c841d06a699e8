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
