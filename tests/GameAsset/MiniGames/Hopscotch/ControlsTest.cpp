// The control panel's X-ray: unavailable until play starts (an early press would light
// every left panel), usable once, and of no use once the game is decided.
#include "Engine/Core/Input.h"
#include "HopscotchTestKit.h"

namespace hopscotch_test {
namespace {

// Looks at both sides of a step, so a false result says that neither a safe nor a weak panel is
// lit; a bridge without steps also gives false.
bool AnyLit(const BridgeController& bridge) {
    for (const BridgeStep& step : bridge.Steps()) {
        if (step.LeftGlass->IsHighlighted() || step.RightGlass->IsHighlighted()) return true;
    }
    return false;
}

TEST_F(GlassBridge, TheXRayWaitsForTheStartThenLightsTheWholeSafePathOnce) {
    BuildBridge(5);
    Build();
    EXPECT_FALSE(xRay->Interactable());
    panel->OnClickXRay();
    EXPECT_FALSE(AnyLit(*bridge)) << "an early press lights nothing";
    panel->TapToStart();
    // The extra 0.1 s puts the next press inside the preview. The full preview time that follows
    // then ends 0.1 s past the start of play.
    rt.StepSeconds(BridgeController::kSetupDelay + 0.1f);
    panel->OnClickXRay();
    rt.StepSeconds(BridgeController::kPreviewTime);
    ASSERT_TRUE(controller->IsGameStart());
    EXPECT_FALSE(AnyLit(*bridge)) << "nor one during the preview; the button is not spent";
    EXPECT_TRUE(xRay->Interactable());

    panel->OnClickXRay();
    EXPECT_FALSE(xRay->Interactable());
    // Both halves matter: the safe panel must be lit and its weak neighbour dark. The conditional
    // picks the weak side, taking the right one whenever the left is not weak.
    for (const BridgeStep& step : bridge->Steps()) {
        EXPECT_TRUE(step.SafeGlass()->IsHighlighted());
        EXPECT_FALSE(step.LeftGlass->IsWeak() ? step.LeftGlass->IsHighlighted()
                                              : step.RightGlass->IsHighlighted());
    }
    rt.StepSeconds(20.0f);
    EXPECT_TRUE(AnyLit(*bridge)) << "no time limit";
}

TEST_F(GlassBridge, TheXRayDoesNothingAfterALossOrAWin) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "after a win" : "after a loss");
        // Both outcomes run in one fixture object, so the field is closed and opened again by
        // hand. Only what SetUp assigns is renewed: the win, loss and sound records live in the
        // base class and carry over from the first pass, so don't compare them with exact counts
        // here.
        TearDown();
        SetUp();
        BuildBridge(3);
        Build();
        StartByTap();
        if (win) {
            controller->GameWin();
        } else {
            controller->GameLose();
        }
        EXPECT_FALSE(xRay->Interactable());
        panel->OnClickXRay();
        EXPECT_FALSE(AnyLit(*bridge));
        EXPECT_FALSE(panel->ContentShown());
    }
}

TEST_F(GlassBridge, KeysStartJumpAndXRayOnlyWhenTheButtonsWouldTakeThem) {
    BuildBridge(3);
    Build();
    engine::Input::InjectKey(engine::KeyCode::Left, true);
    rt.StepFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Left, false);
    rt.StepFrames(1);
    EXPECT_FALSE(player->IsJumping()) << "no jump before the start";
    engine::Input::InjectKey(engine::KeyCode::Return, true);
    rt.StepFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Return, false);
    EXPECT_FALSE(tapToStart->ActiveSelf());
    rt.StepSeconds(BridgeController::kSetupDelay + BridgeController::kPreviewTime + 0.1f);
    ASSERT_TRUE(controller->IsGameStart());

    engine::Input::InjectKey(engine::KeyCode::X, true);
    rt.StepFrames(1);
    engine::Input::InjectKey(engine::KeyCode::X, false);
    EXPECT_TRUE(AnyLit(*bridge));
    // The weak side is not fixed by the test, so the key follows the bridge: A when the left panel
    // of step 0 holds, D otherwise. The wrong key would land on weak glass and the step would not
    // count.
    const engine::KeyCode key = SafeIsLeft(0) ? engine::KeyCode::A : engine::KeyCode::D;
    engine::Input::InjectKey(key, true);
    rt.StepFrames(1);
    engine::Input::InjectKey(key, false);
    EXPECT_TRUE(player->IsJumping());
    EXPECT_FALSE(panel->ContentShown());
    // The cap of 600 frames turns a jump that never ends into a failed check instead of a hanging
    // test.
    for (int i = 0; i < 600 && player->IsJumping(); ++i) rt.StepFrames(1);
    rt.StepFrames(20);
    EXPECT_EQ(player->CurrentStep(), 1);
}

}  // namespace
}  // namespace hopscotch_test
