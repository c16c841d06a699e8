// The bridge and its rules: the draw of the weak panels and the lit preview, the X-ray's
// light against the preview's switch-off, a win and a loss; panels that shatter or hold;
// the dead zone; and time-up.
#include "HopscotchTestKit.h"

namespace hopscotch_test {
namespace {

// The bridge is driven through its whole course: a tap starts the setup delay, the draw follows,
// the safe path is lit for the preview, and play begins as that light goes off. Tests about the
// draw or the lights stop the clock just before and after these moments, using the controller's
// own constants. The later ones start play first, then drop crates on panels, move characters
// below the bridge or let the time run out, and read the outcome from the controller and the
// fixture's event counts.
TEST_F(GlassBridge, TheTapDrawsOneWeakPanelPerStepAfterASecondAndLightsTheSafePathUntilPlayStarts) {
    BuildBridge(6);
    Build();
    panel->TapToStart();
    EXPECT_FALSE(tapToStart->ActiveSelf());
    rt.StepSeconds(BridgeController::kSetupDelay - 0.05f);
    EXPECT_FALSE(bridge->IsSetUp());
    for (const BridgeStep& step : bridge->Steps()) EXPECT_FALSE(step.LeftGlass->IsHighlighted());

    // Moves from 0.05 s before the end of the delay to 0.05 s after it.
    rt.StepSeconds(0.1f);
    ASSERT_TRUE(bridge->IsSetUp());
    for (const BridgeStep& step : bridge->Steps()) {
        Glass* left = step.LeftGlass.Get();
        Glass* right = step.RightGlass.Get();
        EXPECT_NE(left->IsWeak(), right->IsWeak()) << "exactly one weak panel a step";
        Glass* safe = step.SafeGlass();
        // Whichever panel is not the safe one is the weak one; the inequality above makes this
        // well defined.
        Glass* weak = safe == left ? right : left;
        EXPECT_TRUE(safe->GetGameObject()->CompareTag(TagHelper::WALKABLE));
        EXPECT_TRUE(weak->GetGameObject()->CompareTag(TagHelper::NON_WALKABLE));
        EXPECT_TRUE(safe->IsHighlighted());
        EXPECT_FALSE(weak->IsHighlighted());
        // The same material object is expected, not merely one that looks alike.
        EXPECT_EQ(safe->GetGameObject()->GetComponent<engine::MeshRenderer>()->Material(), highLightMat);
    }

    // A second tap during the preview must not draw the path again under the lights.
    std::vector<bool> leftWeak;
    for (const BridgeStep& step : bridge->Steps()) leftWeak.push_back(step.LeftGlass->IsWeak());
    bridge->SetupBridge();
    // The preview is already about 0.05 s old, so this stops some 0.15 s before its end, and the
    // 0.3 s step below passes it by as much.
    rt.StepSeconds(BridgeController::kPreviewTime - 0.2f);
    EXPECT_FALSE(controller->IsGameStart());
    EXPECT_EQ(starts, 0);
    rt.StepSeconds(0.3f);
    EXPECT_TRUE(controller->IsGameStart());
    EXPECT_EQ(starts, 1);
    for (size_t i = 0; i < bridge->Steps().size(); ++i) {
        const BridgeStep& step = bridge->Steps()[i];
        // The draw recorded before the second setup call must still stand.
        EXPECT_EQ(step.LeftGlass->IsWeak(), leftWeak[i]);
        EXPECT_FALSE(step.SafeGlass()->IsHighlighted()) << "the preview goes off as play starts";
        EXPECT_EQ(step.SafeGlass()->GetGameObject()->GetComponent<engine::MeshRenderer>()->Material(),
                  defaultMat);
    }
}

TEST_F(GlassBridge, TheWeakSideIsAFairDrawForEveryStep) {
    BuildBridge(400);
    Build();
    // Called directly, since only the draw matters here and not the tap or the preview.
    bridge->SetupBridge();
    rt.StepSeconds(BridgeController::kSetupDelay + 0.05f);
    int leftWeak = 0;
    for (const BridgeStep& step : bridge->Steps()) leftWeak += step.LeftGlass->IsWeak() ? 1 : 0;
    // For 400 fair draws the mean is 200 and the standard deviation 10, so the limits lie four
    // deviations out on either side.
    EXPECT_GT(leftWeak, 160);
    EXPECT_LT(leftWeak, 240);
}

TEST_F(GlassBridge, AnXRayDuringThePreviewOutlastsItsSwitchOffSurvivesAWinAndALossPutsItOut) {
    BuildBridge(3);
    Build();
    panel->TapToStart();
    // One second into the preview, so the path is lit already when the X-ray lights it again.
    rt.StepSeconds(BridgeController::kSetupDelay + 1.0f);
    bridge->HighLightPath();
    // A full preview length from here runs past the moment of the switch-off, which must leave the
    // X-ray's light burning.
    rt.StepSeconds(BridgeController::kPreviewTime);
    ASSERT_TRUE(controller->IsGameStart());
    for (const BridgeStep& step : bridge->Steps()) EXPECT_TRUE(step.SafeGlass()->IsHighlighted());

    controller->GameWin();
    rt.StepSeconds(3.0f);
    for (const BridgeStep& step : bridge->Steps()) EXPECT_TRUE(step.SafeGlass()->IsHighlighted());
}

TEST_F(GlassBridge, ALossPutsOutEveryLight) {
    BuildBridge(3);
    Build();
    StartByTap();
    bridge->HighLightPath();
    // No frame is stepped before the checks, so the lights must go out within the loss call
    // itself.
    controller->GameLose();
    for (const BridgeStep& step : bridge->Steps()) {
        EXPECT_FALSE(step.LeftGlass->IsHighlighted());
        EXPECT_FALSE(step.RightGlass->IsHighlighted());
        EXPECT_EQ(step.SafeGlass()->GetGameObject()->GetComponent<engine::MeshRenderer>()->Material(),
                  defaultMat);
    }
}

/// A loose box dropped onto a panel: anything at all breaks a weak one.
engine::GameObject* DropCrate(engine::GameObject* root, const glm::vec3& above) {
    auto* crate = engine::GameObject::Create("Crate", root);
    crate->GetTransform().SetPosition(above);
    crate->AddComponent<engine::Rigidbody>();
    // A cube 0.4 on a side has its centre 0.2 above whatever it rests on, which gives the height
    // expected on the safe panel.
    crate->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.4f));
    return crate;
}

TEST_F(GlassBridge, AWeakPanelShattersAtTheFirstTouchAndASafeOneHoldsAndStaysProven) {
    BuildBridge(1);
    Build();
    StartByTap();
    Glass* safe = bridge->Steps()[0].SafeGlass();
    Glass* weak = safe == bridge->Steps()[0].LeftGlass.Get() ? bridge->Steps()[0].RightGlass.Get()
                                                             : bridge->Steps()[0].LeftGlass.Get();
    // Kept from before the break, so the effect's position can be compared with where the panel
    // stood.
    const glm::vec3 weakAt = weak->GetTransform().Position();
    engine::GameObject* onWeak = DropCrate(root, weakAt + glm::vec3(0.0f, 1.0f, 0.0f));
    engine::GameObject* onSafe =
        DropCrate(root, safe->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    // Being safe is not yet being proven; that takes a touch.
    EXPECT_FALSE(safe->IsCorrect());
    rt.StepSeconds(1.0f);

    EXPECT_FALSE(weak->GetGameObject()->ActiveSelf()) << "shattered";
    // Exactly one break sound: the crate on the safe panel must not cause another.
    EXPECT_EQ(Count(SoundType::SFX_Hopscotch_Glass_Broke), 1);
    EXPECT_TRUE(fx->IsAlive());
    EXPECT_NEAR(glm::length(fx->GetTransform().Position() - weakAt), 0.0f, 1e-4f);
    EXPECT_LT(onWeak->GetTransform().Position().y, -1.0f) << "whatever broke it falls through";

    EXPECT_TRUE(safe->IsCorrect());
    EXPECT_TRUE(safe->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(onSafe->GetTransform().Position().y, 0.2f, 0.05f) << "rests on the safe panel";
    // Taking the crate away ends the contact, and the proof must outlast it.
    engine::GameObject::Destroy(onSafe);
    rt.StepSeconds(1.0f);
    EXPECT_TRUE(safe->IsCorrect()) << "proven for the rest of the game";
}

TEST_F(GlassBridge, ThePlayersFallLosesAtOnceABotsChangesNothingAndBothVanishThreeSecondsLater) {
    BuildBridge(2, 1);
    Build();
    StartByTap();
    BotBehavior* bot = bots[0];
    // Placed straight below the bridge, so the fall is tested without a jump or a broken panel.
    bot->GetTransform().SetPosition({5.0f, -9.0f, 4.0f});
    rt.StepSeconds(0.5f);
    EXPECT_FALSE(bot->IsAlive());
    EXPECT_FALSE(controller->IsGameOver()) << "a bot's fall ends nothing";
    EXPECT_TRUE(bot->GetGameObject()->ActiveSelf());

    player->GetTransform().SetPosition({-5.0f, -9.0f, 4.0f});
    int framesToLoss = 0;
    // Stepping singly stops on the very frame the player dies, so the check on loses shows that
    // the loss is not a frame late. The bound of 120 frames keeps a missed fall from looping
    // forever.
    while (player->IsAlive() && framesToLoss < 120) {
        rt.StepFrames(1);
        ++framesToLoss;
    }
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(loses, 1) << "the loss comes in the same frame as the fall";
    EXPECT_EQ(controller->Result(), MiniGameResult::Lose);

    rt.StepSeconds(DeadZone::kHideDelay - 0.2f);
    EXPECT_TRUE(player->GetGameObject()->ActiveSelf()) << "still in view for 3 s";
    // Crosses the player's hide time by about 0.1 s. The bot fell earlier and each delay runs from
    // its own fall, so both are hidden by now.
    rt.StepSeconds(0.3f);
    EXPECT_FALSE(player->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bot->GetGameObject()->ActiveSelf());
}

TEST_F(GlassBridge, RunningOutOfTimeLoses) {
    BuildBridge(2);
    Build(5.0f);
    StartByTap();
    // Just past the 5 s game time, with nobody having moved or fallen.
    rt.StepSeconds(5.1f);
    EXPECT_EQ(controller->Result(), MiniGameResult::Lose);
    // Time-up must report the loss once, not on each frame after it.
    EXPECT_EQ(loses, 1);
}

}  // namespace
}  // namespace hopscotch_test
