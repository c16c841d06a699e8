// The lava: a character that touches it is queued for elimination, leaves the simulation,
// shows its fall with the burn sound, sinks 0.4 units a second and vanishes after 5 s; a
// jump that falls short ends the same way, and a burning player can no longer finish.
#include "Engine/Core/Time.h"
#include "LavaTestKit.h"

namespace lava_test {
namespace {

TEST_F(LavaCourse, ABotThatDropsOnTheLavaIsEliminatedSinksAndVanishes) {
    AddRunner("Player", "Player");
    AddLava(-1.0f);
    BotBehavior* bot = AddBot("Bot", {0.0f, 0.0f, 0.0f});
    auto* sink = bot->GetGameObject()->GetComponent<PlayerEliminate>();
    auto* body = bot->GetGameObject()->GetComponent<engine::Rigidbody>();
    Build(3);
    controller->StartGame();

    while (!sink->Enabled() && engine::Time::TimeSinceStart() < 3.0) rt.StepFrames(1);
    ASSERT_TRUE(sink->Enabled()) << "the lava never caught the falling bot";
    EXPECT_TRUE(bot->IsTagged);
    rt.StepFrames(1);  // its first frame
    EXPECT_FALSE(body->Enabled()) << "out of the simulation";
    EXPECT_EQ(bot->Anim()->CurrentState(), CharacterState::FALL);
    EXPECT_EQ(Count(SoundType::SFX_Lava_Burn), 1);

    const float y0 = bot->GetTransform().Position().y;
    rt.StepSeconds(0.2f);
    EXPECT_FALSE(bot->IsAlive()) << "eliminated by the queue a moment after the touch";
    rt.StepSeconds(1.8f);
    EXPECT_NEAR(y0 - bot->GetTransform().Position().y, 0.8f, 0.05f);
    EXPECT_TRUE(bot->GetGameObject()->ActiveSelf());
    rt.StepSeconds(3.1f);
    EXPECT_FALSE(bot->GetGameObject()->ActiveSelf()) << "gone after sinking 5 s";
    EXPECT_EQ(loses, 0) << "a bot's fall is no loss";
}

TEST_F(LavaCourse, AJumpThatFallsShortBurnsMidJump) {
    AddRunner("Player", "Player");
    AddLava(-1.0f);
    AddPlatform("Near", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f});
    AddPlatform("Far", {0.0f, 0.0f, 6.8f}, {4.0f, 4.0f});
    // The far waypoint is within the 5 units a bot jumps for, but the gap is too wide.
    MoveDirection* edge = AddWaypoint("Edge", {0.0f, 0.0f, 1.8f});
    MoveDirection* far = AddWaypoint("Far", {0.0f, 0.0f, 6.0f});
    edge->AddJumpTarget(far);
    map->AddStartTarget(edge);
    BotBehavior* bot = AddBot("Bot", {0.0f, 0.0f, 0.0f}, 2.0f);
    Build(3);
    rt.StepSeconds(0.5f);
    controller->StartGame();

    bool jumped = false;
    while (!bot->IsTagged && engine::Time::TimeSinceStart() < 6.0) {
        rt.StepFrames(1);
        jumped = jumped || bot->State() == BotState::JUMPING;
    }
    EXPECT_TRUE(jumped);
    ASSERT_TRUE(bot->IsTagged);
    EXPECT_EQ(bot->State(), BotState::JUMPING) << "the lava is no landing";
    EXPECT_LT(bot->GetTransform().Position().z, 4.8f);
    rt.StepSeconds(0.3f);
    EXPECT_FALSE(bot->IsAlive());
}

TEST_F(LavaCourse, APlayerInTheLavaLosesAndCanNoLongerFinish) {
    AddLava(-1.0f);
    UniversalTopDownPlayerController* player = AddPlayer({0.0f, 0.0f, 0.0f});
    Build(3);
    controller->StartGame();
    while (!player->IsTagged && engine::Time::TimeSinceStart() < 3.0) rt.StepFrames(1);
    ASSERT_TRUE(player->IsTagged);
    // Its momentum carries it over the line before the queue gets to it: too late.
    player->FinishChallenge();
    EXPECT_FALSE(player->IsSafe());
    EXPECT_EQ(controller->TotalPlayerFinish(), 0);
    rt.StepSeconds(0.2f);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(wins, 0);
}

}  // namespace
}  // namespace lava_test
