// The player's crossing on a real bridge: one jump per press with the buttons away in the
// meantime, the run-up before the first jump, the camera that follows from the second, the
// last jump onto the finish platform without a press and the win; and a jump onto a weak
// panel, which counts no step and loses.
#include "Engine/Core/Time.h"
#include "HopscotchTestKit.h"

namespace hopscotch_test {
namespace {

TEST_F(GlassBridge, ThePlayerCrossesStepByStepAndTheLastJumpOntoTheFinishWinsWithoutAPress) {
    BuildBridge(3);
    Build();
    EXPECT_FALSE(panel->ContentShown()) << "no jumping before the start";
    StartByTap();
    EXPECT_TRUE(panel->ContentShown());

    const float cameraStartZ = camera->GetTransform().Position().z;
    if (SafeIsLeft(0)) {
        panel->OnClickJumpLeft();
    } else {
        panel->OnClickJumpRight();
    }
    rt.StepFrames(2);
    EXPECT_FALSE(panel->ContentShown()) << "the buttons go while the jump is under way";
    EXPECT_TRUE(player->IsJumping());
    EXPECT_FALSE(player->JumpRight()) << "a second order during a jump is refused";
    panel->OnClickJumpLeft();
    for (int i = 0; i < 600 && player->IsJumping(); ++i) rt.StepFrames(1);
    rt.StepFrames(20);

    EXPECT_EQ(player->CurrentStep(), 1);
    EXPECT_TRUE(panel->ContentShown());
    EXPECT_NEAR(player->GetTransform().Position().z, StepZ(0), 0.05f);
    EXPECT_NEAR(camera->GetTransform().Position().z, cameraStartZ, 1e-4f) << "still for the first jump";

    PressAndLand(SafeIsLeft(1));
    EXPECT_EQ(player->CurrentStep(), 2);
    EXPECT_TRUE(player->CameraFollows());
    EXPECT_NEAR(player->GetTransform().Position().z - camera->GetTransform().Position().z,
                player->CameraOffsetZ(), 1e-3f);
    EXPECT_GT(camera->GetTransform().Position().z, cameraStartZ + 1.0f);

    PressAndLand(SafeIsLeft(2));
    // The last landing sends the chicken on to the finish platform by itself.
    rt.StepSeconds(2.5f);
    EXPECT_TRUE(player->IsSafe());
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(controller->Result(), MiniGameResult::Win);
    EXPECT_EQ(player->Anim()->CurrentState(), CharacterState::DANCE);
    EXPECT_GT(player->GetTransform().Position().z, StepZ(2) + 3.0f);
    EXPECT_GE(Count(SoundType::SFX_Jump), 8) << "each of the four hops sounds twice";
}

TEST_F(GlassBridge, AJumpOntoAWeakPanelCountsNoStepBringsNoButtonsBackAndLoses) {
    BuildBridge(2);
    Build();
    StartByTap();
    PressAndLand(!SafeIsLeft(0));
    rt.StepSeconds(1.5f);
    EXPECT_EQ(player->CurrentStep(), 0);
    EXPECT_FALSE(panel->ContentShown());
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(controller->Result(), MiniGameResult::Lose);
    EXPECT_EQ(Count(SoundType::SFX_Fall), 1);
    EXPECT_EQ(Count(SoundType::SFX_Hopscotch_Glass_Broke), 1);
}

}  // namespace
}  // namespace hopscotch_test
