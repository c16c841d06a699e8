// The rating prompt: when it comes, what each answer leads to, and the store's review with
// its fallback, over the desktop review service and its device record.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"
#include "Korvo3rd/RatingKorvo/InAppReview.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "Platform/Review/LocalStoreReview.h"
#include "Platform/Settings/JsonLinesFile.h"
#include "Platform/Settings/ServiceHub.h"
#include "Support/TempDir.h"

namespace {

// Seconds the desktop review service is given as its delay, short enough for the tests to step
// past.
constexpr float kReviewDelay = 0.2f;

/// A rating panel with its stars, steps and Rate button, over the desktop store review, and
/// a native advert view to see what the panel does to it.
class RatingPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        platform::ServiceHub::Reset();
        // The device record lies in a temporary directory, so a test begins without lines from
        // another one.
        platform::ServiceHub::SetDataDir(_dir.Path(), "device.jsonl");
        auto review = std::make_unique<platform::LocalStoreReview>(kReviewDelay);
        Review = review.get();
        platform::ServiceHub::SetStoreReview(std::move(review));
        InAppReview::SetAppId("com.korvo.feather");

        auto* root = engine::GameObject::Create("PanelRating");
        Panel = root->AddComponent<PanelRating>();
        PanelRating::Parts parts;
        parts.Step1 = engine::GameObject::Create("Step1", root);
        parts.Step2 = engine::GameObject::Create("Step2", root);
        for (int i = 0; i < PanelRating::kStarCount; ++i) {
            parts.Stars[i] = engine::GameObject::Create("Star", parts.Step1)->AddComponent<engine::Image>();
        }
        // The two texture numbers just have to differ; GoldPainted tells a lit star by the 7.
        parts.GoldStar.Texture = 7;
        parts.SilverStar.Texture = 3;
        parts.Rate = engine::GameObject::Create("Rate", parts.Step1)->AddComponent<engine::Button>();
        Panel->Configure(parts);
        Stars = parts.Stars;
        root->SetActive(false);
        Native = engine::GameObject::Create("NativeAd")->AddComponent<NativeAdsUI>();
    }
    void TearDown() override { platform::ServiceHub::Reset(); }

    // Counts the lines of one kind in the device record. The file is read anew at each call, so
    // the result includes what the service has just written.
    size_t Records(const std::string& kind) const {
        size_t n = 0;
        for (auto& line : platform::JsonLinesFile::ReadAll(platform::ServiceHub::DeviceFilePath()))
            if (line.value("kind", "") == kind) ++n;
        return n;
    }
    // The last matching line wins; the result is empty if no page was opened.
    std::string LastUrl() const {
        std::string url;
        for (auto& line : platform::JsonLinesFile::ReadAll(platform::ServiceHub::DeviceFilePath()))
            if (line.value("kind", "") == "open_url") url = line.value("url", "");
        return url;
    }
    int GoldPainted() const {
        int n = 0;
        for (engine::Image* star : Stars) n += star->GetSprite().Texture == 7 ? 1 : 0;
        return n;
    }
    // The frame after Show lets the panel and the advert view settle before a test looks at them.
    void ShowPanel() {
        Panel->Show();
        Rt.StepFrames(1);
    }

    engine::Runtime Rt;
    PanelRating* Panel = nullptr;
    platform::LocalStoreReview* Review = nullptr;
    std::array<engine::Image*, PanelRating::kStarCount> Stars{};
    NativeAdsUI* Native = nullptr;

private:
    testsupport::TempDir _dir;
};

// Five calls in a row for each case. The count goes 1, 2 and falls back to 0 at the third call,
// then stays there, so calls 4 and 5 return false. Count and interstitial gate behave the same for
// a player who has already rated; what differs is the return value and whether the panel opens.
TEST_F(RatingPromptTest, ThePromptComesAtTheThirdCountedGameEndOnly) {
    struct Case {
        const char* name;
        bool ratedBefore;
        bool showImmediate;
        std::vector<bool> returns;  // of the first five calls
        int shownAt;                // call number that opens the panel, 0 for none
    };
    // In the last case the third call still returns true, but the panel stays closed because
    // immediate showing was not asked for.
    const std::vector<Case> cases = {
        {"first install", false, true, {false, false, true, false, false}, 3},
        {"rated already", true, true, {false, false, false, false, false}, 0},
        {"count only", false, false, {false, false, true, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store clears the count and the gate flag of the case before. The panel is the
        // same object throughout, so its visibility and rated flag are set by hand.
        engine::SaveStore::OpenInMemory();
        Panel->GetGameObject()->SetActive(false);
        Panel->SetIsRated(c.ratedBefore);
        const std::vector<int> counts = {1, 2, 0, 0, 0};
        for (int call = 1; call <= 5; ++call) {
            EXPECT_EQ(Panel->ShowIfSatisfiedCondition(c.showImmediate), c.returns[call - 1])
                << "call " << call;
            EXPECT_EQ(PanelRating::CallRateCount(), counts[call - 1]) << "call " << call;
            EXPECT_EQ(PanelRating::IsCallShowRate(), call >= 3) << "the interstitial gate, call " << call;
            EXPECT_EQ(Panel->IsShowing(), c.shownAt != 0 && call >= c.shownAt) << "call " << call;
        }
    }
}

TEST_F(RatingPromptTest, FourStarsLightOneByOneAndRateLeadsToFeedbackNotTheStore) {
    ShowPanel();
    EXPECT_EQ(GoldPainted(), 0);
    EXPECT_FALSE(Panel->IsRateClickable());
    EXPECT_FALSE(Native->IsActiveNativeAds()) << "the panel covers the advert";
    // Stars are numbered from 0, so 3 is the fourth. The first lights at once and the others
    // follow 0.1 s apart.
    Panel->OnChooseStar(3);
    EXPECT_EQ(GoldPainted(), 1);
    Rt.StepSeconds(0.15f);
    EXPECT_EQ(GoldPainted(), 2);
    EXPECT_FALSE(Panel->IsRateClickable());
    // Now at 0.45 s. The fourth star lit at 0.3 s, and Rate becomes clickable when that star's own
    // 0.1 s is over.
    Rt.StepSeconds(0.3f);
    EXPECT_EQ(GoldPainted(), 4);
    EXPECT_TRUE(Panel->IsRateClickable());
    EXPECT_FALSE(Panel->IsRated()) << "four stars wait for Rate";

    Panel->OnClickRate();
    EXPECT_EQ(Panel->Step(), 2);
    EXPECT_TRUE(Panel->IsRated());
    // Longer than the 0.9 s after which a five-star panel hides, so the feedback step is seen not
    // to close by itself.
    Rt.StepSeconds(2.0f);
    EXPECT_TRUE(Panel->IsShowing()) << "the feedback step waits for an answer";
    EXPECT_EQ(Records("review_request"), 0u);
    Panel->OnClickNoThanks();
    Rt.StepFrames(2);
    EXPECT_FALSE(Panel->IsShowing());
    EXPECT_TRUE(Native->IsActiveNativeAds());
}

TEST_F(RatingPromptTest, FiveStarsAskTheStoreAtOnceAndThePanelClosesAfterItsWait) {
    ShowPanel();
    Panel->OnChooseStar(4);
    // The five stars light at 0, 0.1, 0.2, 0.3 and 0.4 s, so 0.35 s shows four and 0.45 s shows
    // all five. The store is asked at 0.5 s, between the checks at 0.45 s and 0.55 s.
    Rt.StepSeconds(0.35f);
    EXPECT_EQ(GoldPainted(), 4);
    Rt.StepSeconds(0.1f);
    EXPECT_EQ(GoldPainted(), 5);
    EXPECT_EQ(Records("review_request"), 0u) << "the last star has its 0.1 s too";
    Rt.StepSeconds(0.1f);
    EXPECT_TRUE(Panel->IsRated()) << "no Rate needed";
    EXPECT_EQ(Records("review_request"), 1u);
    // The 0.9 s wait runs from 0.5 s to 1.4 s: the panel is still up at 1.35 s and gone at 1.55 s.
    Rt.StepSeconds(0.8f);
    EXPECT_TRUE(Panel->IsShowing()) << "0.9 s before it hides";
    Rt.StepSeconds(0.2f);
    EXPECT_FALSE(Panel->IsShowing());
    Rt.StepSeconds(1.0f);
    EXPECT_EQ(Records("review_flow"), 1u);
    // The store page is the fallback for a failed review, so a completed one opens no page.
    EXPECT_EQ(Records("open_url"), 0u);
}

TEST_F(RatingPromptTest, AFailedReviewStepOpensTheStorePage) {
    for (platform::ReviewFailure failure :
         {platform::ReviewFailure::Request, platform::ReviewFailure::Launch}) {
        SCOPED_TRACE(platform::ToString(failure));
        Review->SetFailure(failure);
        // The record keeps the line of the round before, so the second round compares with a count
        // taken now.
        const size_t before = Records("open_url");
        ShowPanel();
        // Called directly, which skips the lighting of the stars.
        Panel->RateForUs(PanelRating::kFiveStars);
        Rt.StepSeconds(3.0f);
        EXPECT_EQ(Records("open_url"), before + 1);
        EXPECT_EQ(LastUrl(), "market://details?id=com.korvo.feather");
        EXPECT_FALSE(Panel->IsShowing());
    }
}

TEST_F(RatingPromptTest, ASecondChoiceOrRateDuringTheWaitAsksTheStoreOnce) {
    ShowPanel();
    Panel->OnChooseStar(4);
    Rt.StepSeconds(0.2f);
    Panel->OnChooseStar(4);  // a second five-star tap while the first still paints
    // Now at 0.75 s. The first tap would be done at 0.5 s and the second, begun at 0.2 s, at 0.7
    // s. If both ran to their end there would be two requests by now.
    Rt.StepSeconds(0.55f);
    EXPECT_EQ(Records("review_request"), 1u);
    Panel->OnClickRate();  // Rate during the 0.9 s wait
    Panel->RateForUs(PanelRating::kFiveStars);
    // A three-star choice would normally lead to the feedback step; during the wait it must change
    // nothing.
    Panel->OnChooseStar(2);
    Rt.StepSeconds(2.0f);
    EXPECT_EQ(Records("review_request"), 1u);
    EXPECT_EQ(Records("review_flow"), 1u);
    EXPECT_FALSE(Panel->IsShowing());
    EXPECT_EQ(Panel->Step(), 1) << "the late one-to-four choice led nowhere";
}

TEST_F(RatingPromptTest, LaterClosesWithoutRatingAndTheCountNeverOffersItAgain) {
    // The third call is the one that opens the panel.
    for (int i = 0; i < 3; ++i) Panel->ShowIfSatisfiedCondition(true);
    Rt.StepFrames(1);
    ASSERT_TRUE(Panel->IsShowing());
    Panel->OnClickLater();
    Rt.StepFrames(2);
    EXPECT_FALSE(Panel->IsShowing());
    EXPECT_FALSE(Panel->IsRated());
    // The player has not rated, yet a fourth call offers nothing, because counting stopped at the
    // third.
    EXPECT_FALSE(Panel->ShowIfSatisfiedCondition(true));
    EXPECT_FALSE(Panel->IsShowing());
}

// The rating panel and the gate each cover the native adverts on their own account. The advert
// comes back when both are gone, whichever goes first, so neither may simply switch it on when it
// closes.
TEST_F(RatingPromptTest, TheConnectivityGateKeepsNativeAdvertsCoveredWhateverClosesFirst) {
    auto* gate = engine::GameObject::Create("PanelNoInternet")->AddComponent<PanelNoInternet>();
    gate->SetEnabled(false);  // raised and lowered by hand
    ShowPanel();
    // The gate rises over the open panel, and the panel then closes first.
    gate->OnShow();
    Panel->OnClickNever();
    Rt.StepFrames(2);
    EXPECT_FALSE(Panel->IsShowing());
    EXPECT_FALSE(Native->IsActiveNativeAds()) << "the gate still covers the advert";
    gate->OnHide();
    EXPECT_TRUE(Native->IsActiveNativeAds());

    // The other way round: the gate goes first while the rating panel still covers it.
    Panel->SetIsRated(false);
    ShowPanel();
    gate->OnShow();
    gate->OnHide();
    EXPECT_FALSE(Native->IsActiveNativeAds()) << "the rating panel still covers the advert";
    // With the gate already down, closing the panel removes the last cover.
    Panel->OnClickLater();
    Rt.StepFrames(2);
    EXPECT_TRUE(Native->IsActiveNativeAds());
}

}  // namespace
