/*
 * Times the opening loading bar from its first frame to the home scene, with the random draws
 * replaced by chosen ends of their ranges. OpenLoading registers a loading scene built around
 * those draws and steps until the bar is awake; the tests then step frames and compare fill,
 * speed, advert offers and home builds. The loading scene goes away when home opens, taking the
 * bar and its pointers with it, while the loader, the gate and the counters come from the fixture
 * and stay.
 */
#include <deque>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "GameAsset/Other/LoadingOpenGame.h"
#include "StartupFixture.h"

namespace {

using startuptest::kBarWidth;

/// Which end of its range each of the four draws takes, in the order they are drawn:
/// first checkpoint, second checkpoint, slow-down factor, speed-up factor.
enum class End { Low, High };

class LoadingOpenGameTest : public startuptest::StartupFixture {
protected:
    // Hands the bar one end per draw, from the front of the queue; once the queue is empty,
    // further draws take the low end. The lambdas hold their own copies of the queue, so it
    // outlives this call.
    void OpenLoading(std::deque<End> ends) {
        engine::SceneManager::RegisterScene("T_Loading", [this, ends](engine::Scene&) mutable {
            auto* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            LoadingBar = startuptest::MakeBar(canvas);
            Loading = engine::GameObject::Create("LoadingOpenGame", canvas)->AddComponent<LoadingOpenGame>();
            Loading->Configure(LoadingBar.Fill, LoadingBar.Icon, LoadingBar.Percent);
            Loading->SetRangeDraw([ends](float min, float max) mutable {
                const End end = ends.empty() ? End::Low : ends.front();
                if (!ends.empty()) ends.pop_front();
                return end == End::Low ? min : max;
            });
        });
        Loader->LoadSceneAsync(SceneEnum::LOADING, engine::LoadSceneMode::Single);
        // Step until the scene is up and the bar has had its first frame.
        for (int i = 0; i < 10 && (!Loading || !Loading->IsAwake()); ++i) Rt.StepFrames(1);
        ASSERT_NE(Loading, nullptr);
    }

    /// Game seconds from now until the bar asks for home. The loading scene (and the bar with
    /// it) is gone by the end of that frame, so nothing of it is read afterwards.
    double SecondsUntilHomeRequested(double limit = 30.0) {
        // The bar has already filled during the current frame, so the count starts at the
        // beginning of that frame.
        const double start = engine::Time::TimeSinceStart() - engine::Time::DeltaTime();
        // The limit ends the loop if home is never asked for; the result is then about 30 and
        // fails the comparison.
        while (Loader->PrevLoadedScene() != SceneEnum::HOME &&
               engine::Time::TimeSinceStart() - start < limit) {
            Rt.StepFrames(1);
        }
        Loading = nullptr;
        return engine::Time::TimeSinceStart() - start;
    }

    LoadingOpenGame* Loading = nullptr;
    startuptest::Bar LoadingBar;
};

TEST_F(LoadingOpenGameTest, TheExtremeDrawsFillTheBarBetweenFiveAndTenSeconds) {
    const struct {
        const char* Name;
        std::deque<End> Ends;
        double Seconds;  // 0.65/0.2 + 0.20/0.14 + 0.15/0.28, and 0.5/0.2 + 0.4/0.06 + 0.1/0.09
    } cases[] = {
        {"fastest", {End::High, End::Low, End::High, End::High}, 5.214},
        {"slowest", {End::Low, End::High, End::Low, End::Low}, 10.278},
    };
    // The ranges are 0.5 to 0.65, 0.85 to 0.9, 0.3 to 0.7 and 1.5 to 2. The fastest run goes at
    // 0.2 up to 0.65, at 0.2 * 0.7 = 0.14 up to 0.85 and at 0.28 to the end: 3.25 + 1.43 + 0.54
    // seconds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Loading = nullptr;
        HomeBuilds = 0;
        OpenLoading(c.Ends);
        EXPECT_NEAR(SecondsUntilHomeRequested(), c.Seconds, 0.05);
        // Spare frames let the home load finish, and a second request would show as a second
        // build.
        Rt.StepFrames(5);
        EXPECT_EQ(HomeBuilds, 1);
    }
}

TEST_F(LoadingOpenGameTest, SpeedChangesOnceAtEachCheckpointAndTheIconRidesTheEdge) {
    OpenLoading({End::Low, End::Low, End::Low, End::High});
    EXPECT_FLOAT_EQ(Loading->Stage1CheckPoint(), 0.5f);
    EXPECT_FLOAT_EQ(Loading->Stage2CheckPoint(), 0.85f);
    while (Loading->FillAmount() < 0.3f) Rt.StepFrames(1);
    // A fill of 0.3 lies below the lowest first checkpoint, so the starting speed still holds.
    EXPECT_FLOAT_EQ(Loading->FillSpeed(), 0.2f);
    // At a fill of 0.3 the icon stands at 0.3 * 500 = 150. MakeBar left it at (-33, 9), so the
    // zero height below also shows that the bar places it.
    EXPECT_FLOAT_EQ(LoadingBar.Icon->AnchoredPosition().x, Loading->FillAmount() * kBarWidth);
    EXPECT_FLOAT_EQ(LoadingBar.Icon->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(LoadingBar.Percent->GetText(),
              std::to_string(static_cast<int>(Loading->FillAmount() * 100.0f)) + "%");

    while (!Loading->Stage1Complete()) Rt.StepFrames(1);
    EXPECT_FLOAT_EQ(Loading->FillSpeed(), 0.2f * 0.3f);
    EXPECT_FALSE(Loading->Stage2Complete());
    while (!Loading->Stage2Complete()) Rt.StepFrames(1);
    // The second factor multiplies the slowed speed, not the starting one: 0.2 becomes 0.06 and
    // then 0.12.
    EXPECT_FLOAT_EQ(Loading->FillSpeed(), 0.2f * 0.3f * 2.0f);
    // Not an equality, because the frame that crosses the checkpoint can overshoot it.
    EXPECT_GE(Loading->FillAmount(), 0.85f);
}

TEST_F(LoadingOpenGameTest, TheOpeningAdvertIsOfferedOnceAtTheSecondCheckpointAndHomeLoadsOnce) {
    OpenLoading({End::High, End::High, End::High, End::High});
    while (!Loading->Stage1Complete()) Rt.StepFrames(1);
    EXPECT_EQ(AppOpenOffers, 0) << "the slow-down shows nothing";
    while (!Loading->Stage2Complete()) Rt.StepFrames(1);
    // No image interstitial is ready, so the app-open advert is asked for, skipping its capping.
    EXPECT_EQ(AppOpenOffers, 1);
    EXPECT_FALSE(Static::FirstLoadingFinish) << "set only once the loading scene has gone";
    // Called only to wait for home; the seconds it returns are not needed here.
    SecondsUntilHomeRequested();
    Rt.StepSeconds(3.0f);
    EXPECT_EQ(AppOpenOffers, 1);
    EXPECT_EQ(HomeBuilds, 1);
    EXPECT_EQ(Loader->PrevLoadedScene(), SceneEnum::HOME);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "T_Home");
    EXPECT_TRUE(Static::FirstLoadingFinish);
}

TEST_F(LoadingOpenGameTest, TheBarHoldsStillWhileTheConnectivityGateShows) {
    OpenLoading({End::Low, End::Low, End::Low, End::Low});
    Rt.StepSeconds(1.0f);
    RaiseGate();
    const float held = Loading->FillAmount();
    // Twice as long as the slowest fill, so a bar that kept moving would have opened home by now.
    Rt.StepSeconds(20.0f);
    EXPECT_FLOAT_EQ(Loading->FillAmount(), held);
    EXPECT_EQ(HomeBuilds, 0);
    GoOnline();
    Rt.StepSeconds(1.0f);
    EXPECT_GT(Loading->FillAmount(), held);
    EXPECT_FALSE(Gate->IsShow());
}

TEST_F(LoadingOpenGameTest, AMissingBarIsNamedAndHomeStillOpens) {
    engine::LogCapture log;
    engine::SceneManager::RegisterScene("T_Loading", [this](engine::Scene&) {
        Loading = engine::GameObject::Create("LoadingOpenGame")->AddComponent<LoadingOpenGame>();
    });
    Loader->LoadSceneAsync(SceneEnum::LOADING, engine::LoadSceneMode::Single);
    // Longer than the slowest fill of 10.278 seconds, since this bar uses its own draws and may
    // take any time in the range.
    Rt.StepSeconds(12.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_loadingFill"));
    EXPECT_EQ(HomeBuilds, 1);
}

}  // namespace
