// The local backfill network's adverts outlive nothing: an advert held by its own handlers
// (as the game holds one on screen until it closes) is let go when the network goes, so a
// quit during an advert leaks nothing.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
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
