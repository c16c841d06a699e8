// Step 1 of sugar honeycomb: the selection before the timer, the needle that moves only
// while the control is held, the closing of the outline, the pause before step 2, and the
// faults of a press before a shape and a hold after the outline is closed.
#include "Engine/Core/Log.h"
#include "HoneycombTestKit.h"

namespace honeycomb_test {
namespace {

// Hands back a copy of the position, so a test can keep it and compare it with the needle's place
// many frames later. The candy has to exist, so callers start a shape first.
glm::vec3 NeedleAt(const Honeycomb* candy) {
    return candy->Needle()->GetTransform().Position();
}

TEST_F(HoneycombTable, TheSelectionComesFirstAndAPressBeforeAShapeDrawsNothing) {
    Build();
    EXPECT_EQ(steps, std::vector<int>({1}));
    EXPECT_TRUE(step1->ActiveSelf()) << "step 1's control shows from the first frame";
    EXPECT_TRUE(select->GetGameObject()->ActiveSelf());
    // Far longer than the timer tolerance used below, so a clock that had started with the scene
    // would show about 55 rather than 60.
    rt.StepSeconds(5.0f);
    EXPECT_FALSE(controller->IsGameStart());
    EXPECT_FLOAT_EQ(controller->GameTime(), 60.0f) << "the timer waits for the shape";

    // Space and the on-screen control alike find no candy: nothing happens, nothing breaks.
    engine::Input::InjectKey(engine::KeyCode::Space, true);
    rt.StepSeconds(1.0f);
    engine::Input::InjectKey(engine::KeyCode::Space, false);
    control->Step1OnPointerDown();
    rt.StepFrames(2);
    control->Step1OnPointerUp();
    EXPECT_EQ(Candy(), nullptr);
    EXPECT_EQ(DrawLoops(), 0);
    EXPECT_TRUE(buzzes.empty());
    EXPECT_TRUE(step1Tut->ActiveSelf());

    controller->StartGame(Shape(1));
    // The start event must fire once and the first shape must stay: a second choice arriving after
    // the first may not swap the candy under the needle.
    controller->StartGame(Shape(2));
    EXPECT_EQ(starts, 1);
    ASSERT_NE(Candy(), nullptr);
    EXPECT_EQ(controller->TempData(), Shape(1)) << "a second start is ignored";
    const glm::vec3 start = NeedleAt(Candy());
    EXPECT_NEAR(start.x, -1.0f, 1e-5f);
    EXPECT_NEAR(start.y, -1.0f, 1e-5f);
    EXPECT_NEAR(start.z, Honeycomb::kNeedleZ, 1e-5f);
    rt.StepSeconds(1.0f);
    // The clock runs from the choice of shape, not from the build: 60 less the one second just
    // stepped is 59, give or take two frames.
    EXPECT_NEAR(controller->GameTime(), 59.0f, 2 * kFrame);
}

TEST_F(HoneycombTable, AFullHoldTracesThePerimeterAtTheNeedleSpeedClosingSegmentIncluded) {
    // Two speeds show that the tracing time scales with the candy's own speed: 2.5 has to finish
    // in 40% of the time that 1 takes.
    for (float speed : {1.0f, 2.5f}) {
        SCOPED_TRACE(speed);
        // The catalog entry is replaced before the table is built and the shape is chosen, so the
        // candy starts out with this speed.
        catalog->EditDatas()[0] = HoneycombData(1, SquareCandy(3, speed), 0, "Square");
        Build();
        controller->StartGame(Shape(1));
        EXPECT_FLOAT_EQ(Candy()->PerimeterLength(), kPerimeter);
        control->Step1OnPointerDown();
        EXPECT_FALSE(step1Tut->ActiveSelf());
        float held = 0.0f;
        // The 30 second cap turns a needle that never closes the outline into a failed expectation
        // instead of a hang.
        while (!Candy()->IsOutlineClosed() && held < 30.0f) {
            rt.StepFrames(1);
            held += kFrame;
        }
        // Leaving out the closing segment would make the hold too short by one side, so this also
        // proves that the last corner is joined to the first.
        EXPECT_NEAR(held, kPerimeter / speed, 6 * kFrame);
        const glm::vec3 end = NeedleAt(Candy());
        // Back where it began, and already lifting off.
        EXPECT_NEAR(end.x, -1.0f, 1e-4f);
        // The needle may have begun to rise by the time the loop sees the outline closed, so y
        // gets a small band above the corner while x must match it.
        EXPECT_GE(end.y, -1.0f);
        EXPECT_LT(end.y, -0.8f);
        EXPECT_FLOAT_EQ(Candy()->NeedleProgress(), 1.0f);
        // Each speed gets a table of its own; the old one is destroyed and a frame is run before
        // the loop builds the next.
        engine::GameObject::Destroy(root);
        rt.StepFrames(1);
    }
}

TEST_F(HoneycombTable, LettingGoFreezesTheNeedleAndItsSoundAndAPressResumesTheSameSegment) {
    Build();
    controller->StartGame(Shape(1));
    // At one unit a second, 0.9 s takes the needle from x -1 to about -0.1, in the middle of the
    // first side and away from any corner.
    Hold(0.9f);
    const glm::vec3 frozen = NeedleAt(Candy());
    const float progress = Candy()->NeedleProgress();
    EXPECT_GT(frozen.x, -1.0f);
    EXPECT_LT(frozen.x, 1.0f) << "still on the first side";
    EXPECT_GT(progress, 0.0f);
    EXPECT_FALSE(DrawSoundPlaying());
    EXPECT_FALSE(Candy()->Needle()->IsCutting());
    const size_t buzzesAtRelease = buzzes.size();

    rt.StepSeconds(2.0f);
    // Compared exactly, without a tolerance: even a tiny drift per frame while the control is up
    // would show here.
    EXPECT_EQ(NeedleAt(Candy()), frozen);
    EXPECT_FLOAT_EQ(Candy()->NeedleProgress(), progress);
    EXPECT_EQ(buzzes.size(), buzzesAtRelease) << "no buzz while the control is up";

    control->Step1OnPointerDown();
    EXPECT_TRUE(DrawSoundPlaying());
    // Starts from the 0.9 s already traced, so the sum covers both holds. Had the press begun the
    // segment again, the total would come out 0.9 s too long.
    float held = 0.9f;
    while (!Candy()->IsOutlineClosed() && held < 30.0f) {
        rt.StepFrames(1);
        held += kFrame;
    }
    EXPECT_NEAR(held, kPerimeter, 6 * kFrame) << "the pause costs no tracing time";
}

TEST_F(HoneycombTable, TheHeldNeedleBuzzesLightlyEveryThirdOfASecond) {
    Build();
    controller->StartGame(Shape(1));
    Hold(1.0f);
    // At 0, 0.3, 0.6 and 0.9 s, each a light impact of the same strength.
    ASSERT_EQ(buzzes.size(), 4u);
    for (float strength : buzzes) EXPECT_FLOAT_EQ(strength, buzzes.front());
    control->Step1OnPointerDown();
    rt.StepSeconds(0.5f);
    control->Step1OnPointerDown();  // a second press while held does not double the buzz
    rt.StepSeconds(0.5f);
    control->Step1OnPointerUp();
    // The first hold gives 4. Each half second after a press gives 2, at 0 and 0.3 s, which is
    // also what one unbroken second would give; a doubled buzz would push the total past 8.
    EXPECT_EQ(buzzes.size(), 4u + 2u + 2u);
}

TEST_F(HoneycombTable, AHoldAfterTheOutlineIsClosedNeverRestartsTracingAndStep2Follows2sLater) {
    Build();
    controller->StartGame(Shape(1));
    // Not released when the outline closes, so the needle and its sound have to stop by themselves
    // while the control is still down.
    control->Step1OnPointerDown();
    while (!Candy()->IsOutlineClosed()) rt.StepFrames(1);
    EXPECT_TRUE(Candy()->Needle()->IsHiding());
    EXPECT_FALSE(DrawSoundPlaying());
    // Counts are taken at the closing, so anything started later, by the old hold or by a new
    // press, shows up as a difference.
    const int loopsAtClose = DrawLoops();
    const size_t buzzesAtClose = buzzes.size();

    // Still held, then pressed again, during the pause before step 2.
    rt.StepSeconds(0.5f);
    control->Step1OnPointerUp();
    control->Step1OnPointerDown();
    rt.StepSeconds(1.0f);
    EXPECT_EQ(DrawLoops(), loopsAtClose);
    EXPECT_FALSE(DrawSoundPlaying());
    EXPECT_FALSE(Candy()->Needle()->IsCutting());
    EXPECT_EQ(buzzes.size(), buzzesAtClose);
    // 1.5 s have passed since the closing, so step 2 is not due yet.
    EXPECT_EQ(steps, std::vector<int>({1}));

    // Brings the pause to 2 s, with two frames to spare for the step change to come through.
    rt.StepSeconds(0.5f + 2 * kFrame);
    EXPECT_EQ(steps, std::vector<int>({1, 2}));
    EXPECT_FALSE(step1->ActiveSelf());
    EXPECT_TRUE(step2->ActiveSelf());
    // Gives the needle time to finish its flight, and a leftover buzz time to be heard.
    rt.StepSeconds(3.0f);
    EXPECT_EQ(buzzes.size(), buzzesAtClose) << "the buzz never comes back";
    const glm::vec3 gone = NeedleAt(Candy());
    EXPECT_NEAR(gone.x, NeedleController::kExitX, 1e-3f) << "the needle has flown off the table";
}

TEST_F(HoneycombTable, TimeUpWhileTracingLosesStopsTheNeedleAndRemembersTheShape) {
    // Three seconds of game time, so the clock runs out with the needle still cutting.
    Build(3.0f);
    controller->StartGame(Shape(1));
    // Never released in this test: what stops the needle, the sound and the drawing is the end of
    // the game, not a letting go.
    control->Step1OnPointerDown();
    rt.StepSeconds(3.0f + 2 * kFrame);
    EXPECT_EQ(loses, 1);
    EXPECT_FALSE(Candy()->Enabled()) << "game over disables the candy";
    EXPECT_FALSE(Candy()->Needle()->IsCutting());
    EXPECT_FALSE(DrawSoundPlaying());
    EXPECT_FALSE(control->GetGameObject()->ActiveSelf()) << "the controls hide at game over";
    EXPECT_EQ(SugarHoneycombController::PrevShape(), 1);
    const glm::vec3 stopped = NeedleAt(Candy());
    // The press is still in force, so a candy that went on updating would move the needle during
    // these two seconds.
    rt.StepSeconds(2.0f);
    EXPECT_EQ(NeedleAt(Candy()), stopped);
}

TEST_F(HoneycombTable, SpaceTracesLikeTheControlAndLettingGoDuringAPauseStillStopsTheNeedle) {
    Build();
    controller->StartGame(Shape(1));
    engine::Input::InjectKey(engine::KeyCode::Space, true);
    rt.StepSeconds(0.5f);
    EXPECT_TRUE(Candy()->IsDrawing());
    // Only its address matters: it tells the event who is pausing, and the same address is passed
    // again to lift the pause.
    const int pauser = 0;
    MiniGame::EventManager::OnGamePause.Raise(&pauser, true);
    rt.StepFrames(2);
    // Let go while paused. If this release were missed, the needle would carry on cutting once the
    // pause is lifted.
    engine::Input::InjectKey(engine::KeyCode::Space, false);
    rt.StepFrames(2);
    // A press under the pause panel does not start the needle either.
    engine::Input::InjectKey(engine::KeyCode::Space, true);
    rt.StepFrames(2);
    MiniGame::EventManager::OnGamePause.Raise(&pauser, false);
    // Space is down at this moment, but it went down during the pause, so it does not count as a
    // press; the second that follows checks that it does not become one later.
    EXPECT_FALSE(Candy()->IsDrawing());
    const glm::vec3 at = NeedleAt(Candy());
    rt.StepSeconds(1.0f);
    EXPECT_EQ(NeedleAt(Candy()), at) << "the needle stays where it was let go";
    // Keys are injected through static calls, so Space is let up rather than left held at the end.
    engine::Input::InjectKey(engine::KeyCode::Space, false);
}

TEST_F(HoneycombTable, WithoutAStepListenerNextStepDoesNotAdvance) {
    Build();
    // Drops the fixture's own subscription, the one that records the steps; switching the control
    // off as well leaves the event with nobody to answer it.
    EventManager::OnActiveStep.Unsubscribe(this);
    control->GetGameObject()->SetActive(false);
    // Compared with the step read just before, so the test does not depend on how steps are
    // numbered.
    const int before = controller->CurrentStep();
    controller->NextStep();
    EXPECT_EQ(controller->CurrentStep(), before);
}

}  // namespace
}  // namespace honeycomb_test
