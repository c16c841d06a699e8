// The advert overlay over the local mediation service: what a tap on the close button, on
// the advert and on a banner reports, when the close button appears, when a rewarded advert
// pays, and what an armed fault does.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Content/UI/Ads/AdOverlay.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIBehaviour.h"
#include "Platform/Ads/AdPresenter.h"
#include "Platform/Ads/LocalBackfillAds.h"
#include "Platform/Ads/LocalMediationAds.h"

namespace {

using content::ui::AdOverlay;

class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        engine::Input::SetScreenSize({720, 1280});
        platform::AdPresenter::Reset();
        engine::SceneManager::RegisterScene("AdOverlayTest",
                                            [](engine::Scene&) { content::ui::BuildAdOverlay(); });
        engine::SceneManager::LoadScene("AdOverlayTest");
        platform::MediationSettings settings;
        settings.InitDelaySeconds = 0.0f;
        for (auto* f : {&settings.Interstitial, &settings.Rewarded, &settings.Banner, &settings.MRec}) {
            f->FillRate = 1.0;
            f->LoadDelaySeconds = 0.1f;
        }
        settings.Interstitial.ShowSeconds = 5.0f;
        settings.Rewarded.ShowSeconds = 15.0f;
        ads = std::make_unique<platform::LocalMediationAds>(settings);
        for (auto* f : {&ads->Interstitial, &ads->Rewarded, &ads->Banner}) {
            f->Displayed.Subscribe(this, [this](std::string, platform::AdInfo i) {
                heard.push_back("displayed " + i.AdFormat);
            });
            f->DisplayFailed.Subscribe(this, [this](std::string, platform::AdError, platform::AdInfo i) {
                heard.push_back("failed " + i.AdFormat);
            });
            f->LoadFailed.Subscribe(
                this, [this](std::string, platform::AdError) { heard.push_back("load failed"); });
            f->Clicked.Subscribe(
                this, [this](std::string, platform::AdInfo i) { heard.push_back("clicked " + i.AdFormat); });
            f->Hidden.Subscribe(
                this, [this](std::string, platform::AdInfo i) { heard.push_back("hidden " + i.AdFormat); });
            f->RewardReceived.Subscribe(this,
                                        [this](std::string, platform::AdInfo) { heard.push_back("reward"); });
        }
        ads->Initialize();
        runtime.StepFrames(2);
    }
    void TearDown() override {
        ads.reset();
        platform::AdPresenter::Reset();
    }

    /// Loads and shows a full-screen advert of the local service.
    void ShowFullScreen(bool rewarded) {
        if (rewarded)
            ads->LoadRewardedAd("reward-unit");
        else
            ads->LoadInterstitial("inter-unit");
        runtime.StepSeconds(0.2f);
        if (rewarded)
            ads->ShowRewardedAd("reward-unit", "Panel_win_x3_level_coin");
        else
            ads->ShowInterstitial("inter-unit", "Panel_win_continue");
        runtime.StepFrames(2);
        heard.clear();
    }
    /// A finger on the target bound to "AdOverlay/Handler"; false when nothing takes it.
    bool Tap(const char* path) {
        const std::string p = path;
        const size_t slash = p.rfind('/');
        for (const engine::UIBehaviour* t :
             engine::UI::FindTargetsUnder(p.substr(0, slash), p.substr(slash + 1))) {
            if (!engine::UI::TakesTouches(t)) continue;
            engine::UI::Tap(*engine::UI::ScreenCenter(t->GetGameObject()));
            runtime.StepFrames(3);
            return true;
        }
        return false;
    }
    AdOverlay& Overlay() { return *AdOverlay::Instance(); }
    /// The local backfill network, started, filling every banner 0.1 s after its request.
    std::unique_ptr<platform::LocalBackfillAds> StartBackfill() {
        platform::BackfillSettings settings;
        settings.InitDelaySeconds = 0.0f;
        settings.Banner.FillRate = 1.0;
        settings.Banner.LoadDelaySeconds = 0.1f;
        auto backfill = std::make_unique<platform::LocalBackfillAds>(settings);
        backfill->Initialize([](std::optional<platform::InitializationStatus>) {});
        runtime.StepFrames(2);
        return backfill;
    }

    engine::Runtime runtime;
    std::unique_ptr<platform::LocalMediationAds> ads;
    std::vector<std::string> heard;
};

TEST_F(AdOverlayTest, InterstitialClosesOnlyThroughItsButtonOnceTheCountdownEnds) {
    ShowFullScreen(false);
    ASSERT_TRUE(Overlay().FullScreenShowing());
    EXPECT_EQ(Overlay().Dump()["screen"]["unitId"], "inter-unit");
    EXPECT_FALSE(Tap(AdOverlay::kClose)) << "no close button during the countdown";
    ASSERT_TRUE(Tap(AdOverlay::kClickAd));
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked INTER"}));
    EXPECT_TRUE(Overlay().FullScreenShowing()) << "a tap on the advert leaves it up";
    runtime.StepSeconds(60.0f);
    EXPECT_TRUE(Overlay().FullScreenShowing()) << "a test advert never closes itself";
    ASSERT_TRUE(Tap(AdOverlay::kClose));
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked INTER", "hidden INTER"}));
    EXPECT_FALSE(Overlay().FullScreenShowing());
}

struct RewardCase {
    const char* Name;
    float WatchSeconds;
    bool Rewarded;
};

class RewardedOverlay : public AdOverlayTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedOverlay, PaysOnlyWhenWatchedToTheEnd) {
    const RewardCase& c = GetParam();
    ShowFullScreen(true);
    runtime.StepSeconds(c.WatchSeconds);
    ASSERT_TRUE(Tap(AdOverlay::kClose)) << c.Name;
    const std::vector<std::string> expected = c.Rewarded
                                                  ? std::vector<std::string>{"reward", "hidden REWARDED"}
                                                  : std::vector<std::string>{"hidden REWARDED"};
    EXPECT_EQ(heard, expected) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedOverlay,
                         ::testing::Values(RewardCase{"skipped_after_the_skip_time", 6.0f, false},
                                           RewardCase{"watched_to_the_end", 15.5f, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdOverlayTest, ArmedFaultsFailTheNextLoadOrShowOfTheirFormat) {
    platform::AdPresenter::FailNext("mediation:INTER", platform::AdFaultStage::Load);
    ads->LoadInterstitial("inter-unit");
    runtime.StepSeconds(0.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"load failed"}));
    EXPECT_FALSE(ads->IsInterstitialReady("inter-unit"));
    heard.clear();
    platform::AdPresenter::FailNext("mediation:INTER", platform::AdFaultStage::Show);
    ads->LoadInterstitial("inter-unit");
    runtime.StepSeconds(0.2f);
    ads->ShowInterstitial("inter-unit", "Back_home");
    runtime.StepFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed INTER"}));
    EXPECT_FALSE(Overlay().FullScreenShowing());
    EXPECT_TRUE(platform::AdPresenter::PendingFaults().empty());
}

TEST_F(AdOverlayTest, BannerIsAStripAtTheBottomThatReportsItsClicks) {
    ads->CreateBanner("banner-unit", platform::AdPosition::BottomCenter);
    ads->SetBannerBackgroundColor("banner-unit", 0.0f, 0.0f, 0.0f, 1.0f);
    ads->SetBannerWidth("banner-unit", 360.0f);
    ads->ShowBanner("banner-unit");
    runtime.StepSeconds(0.3f);
    const nlohmann::json banner = Overlay().Dump()["banner"];
    ASSERT_TRUE(banner.is_object());
    EXPECT_TRUE(banner["showing"].get<bool>());
    ASSERT_TRUE(banner.contains("rect"));
    const auto rect = banner["rect"];  // x, y from the top-left, width, height in pixels
    EXPECT_NEAR(rect[0].get<float>(), 0.0f, 1.0f);
    EXPECT_NEAR(rect[2].get<float>(), 720.0f, 1.0f) << "full width";
    EXPECT_NEAR(rect[3].get<float>(), 100.0f, 1.0f) << "50 view units at density 2";
    EXPECT_NEAR(rect[1].get<float>() + rect[3].get<float>(), 1280.0f, 1.0f) << "at the bottom";
    heard.clear();
    ASSERT_TRUE(Tap(AdOverlay::kClickBanner));
    EXPECT_EQ(heard.back(), "clicked BANNER");
    ads->HideBanner("banner-unit");
    runtime.StepFrames(2);
    EXPECT_FALSE(Tap(AdOverlay::kClickBanner));
}

// A backfill banner asked for as collapsible opens tall over the screen's foot; only its
// strip and its fold button take touches, so the screen under it stays playable, and the
// fold brings it down to a strip. Without the extra it is a strip from the start.
TEST_F(AdOverlayTest, CollapsibleBackfillBannerOpensTallAndFolds) {
    const auto backfill = StartBackfill();
    for (bool collapsible : {true, false}) {
        SCOPED_TRACE(collapsible);
        auto view =
            backfill->CreateBannerView("banner-unit", platform::AdPosition::BottomCenter, collapsible);
        std::map<std::string, std::string> extras;
        if (collapsible) extras["collapsible"] = "bottom";
        view->LoadAd(extras);
        view->Show();
        runtime.StepSeconds(0.3f);
        nlohmann::json banner = Overlay().Dump()["backfillBanner"];
        ASSERT_TRUE(banner.is_object());
        EXPECT_EQ(banner["expanded"].get<bool>(), collapsible);
        EXPECT_EQ(banner["extras"], nlohmann::json(extras));
        const float height = banner["rect"][3].get<float>();
        if (!collapsible) {
            EXPECT_NEAR(height, 100.0f, 1.0f);
            continue;
        }
        EXPECT_GT(height, 300.0f) << "open, it stands well above a strip";
        const float top = banner["rect"][1].get<float>();
        engine::GameObject* under = engine::UI::FindAt({360.0f, top + height * 0.4f});
        EXPECT_EQ(under, nullptr) << "its picture takes no touch: " << (under ? under->Name() : "");
        ASSERT_TRUE(Tap(AdOverlay::kCollapseBanner));
        banner = Overlay().Dump()["backfillBanner"];
        EXPECT_FALSE(banner["expanded"].get<bool>());
        EXPECT_NEAR(banner["rect"][3].get<float>(), 100.0f, 1.0f) << "folded to a strip";
        view->Destroy();
        runtime.StepFrames(2);
    }
}

// Every refresh replaces the backfill banner with a new view, which takes over the widgets
// the last one left: its taps and its caption must follow the new view, not the old one.
TEST_F(AdOverlayTest, ABannerReplacingAnotherGetsItsTapsAndItsCaption) {
    const auto backfill = StartBackfill();
    std::vector<std::string> clicks;
    auto showBanner = [&](const std::string& unit) {
        auto view = backfill->CreateBannerView(unit, platform::AdPosition::BottomCenter, false);
        view->OnAdClicked.Subscribe(this, [&clicks, unit] { clicks.push_back(unit); });
        view->LoadAd({});
        view->Show();
        runtime.StepSeconds(0.3f);
        return view;
    };
    auto first = showBanner("unit-first");
    ASSERT_TRUE(Tap(AdOverlay::kClickBanner));
    first->Destroy();
    runtime.StepFrames(2);
    EXPECT_FALSE(Tap(AdOverlay::kClickBanner)) << "the old banner's strip went with it";

    auto second = showBanner("unit-second");
    ASSERT_TRUE(Tap(AdOverlay::kClickBanner));
    EXPECT_EQ(clicks, (std::vector<std::string>{"unit-first", "unit-second"}));
    const engine::GameObject* caption = engine::UI::FindObject("Banner/Creative/Strip/Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_NE(caption->GetComponent<engine::Text>()->GetText().find("unit-second"), std::string::npos);
    second->Destroy();
}

}  // namespace
