// Bots on a real course: idle until the start, then along the waypoint graph, running,
// standing at an edge until the jump target is in reach, jumping, landing and finishing
// with a dance and a turn to face back; and the occasional veer off the line.
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "LavaTestKit.h"

namespace lava_test {
namespace {

// Reads the turn of the animated skin, not of the bot's root. Negative angles are wrapped into 0
// to 360, so a half turn reported as -179.5 reads 180.5 and still lies within a degree of 180.
float SkinYaw(const PlayerBase* character) {
    float yaw = engine::Transform::ToEuler(character->Anim()->GetTransform().Rotation()).y;
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

TEST_F(LavaCourse, ABotRunsJumpsTheGapLandsAndFinishesFacingBack) {
    AddRunner("Player", "Player");
    AddLava(-1.0f);
    // The start platform reaches from z -3 to 3 and the finish from 4 to 12, which leaves the gap
    // between 3 and 4.
    AddPlatform("Start", {0.0f, 0.0f, 0.0f}, {6.0f, 6.0f});
    AddPlatform("Finish", {0.0f, 0.3f, 8.0f}, {6.0f, 8.0f});  // a step up, 1 unit beyond the gap
    AddFinishLine(9.0f);
    MoveDirection* start = AddWaypoint("Start", {0.0f, 0.0f, 0.5f});
    // Just 0.15 short of the platform's edge, and 2.15 from the landing point, so the jump target
    // is well in reach from here.
    MoveDirection* edge = AddWaypoint("Edge", {0.0f, 0.0f, 2.85f});
    MoveDirection* landing = AddWaypoint("Landing", {0.0f, 0.3f, 5.0f});
    // Lies beyond the finish line at z 9, so the bot is still running towards it when it crosses.
    MoveDirection* end = AddWaypoint("End", {0.0f, 0.3f, 11.0f});
    start->AddMoveTarget(edge);
    edge->AddJumpTarget(landing);
    landing->AddMoveTarget(end);
    map->AddStartTarget(start);
    BotBehavior* bot = AddBot("Bot", {0.0f, 0.0f, -2.0f}, 2.8f);
    Build(3);
    rt.StepSeconds(1.0f);
    EXPECT_EQ(bot->State(), BotState::IDLE) << "no bot moves before the start";
    EXPECT_NEAR(bot->GetTransform().Position().z, -2.0f, 0.01f);

    controller->StartGame();
    EXPECT_EQ(bot->State(), BotState::RUN);
    EXPECT_EQ(bot->Target(), start);
    EXPECT_EQ(bot->Anim()->CurrentState(), CharacterState::RUN);
    bool jumped = false;
    bool ranAfterLanding = false;
    // The limit counts from the start of the runtime, so the second spent idling above is part of
    // the 12.
    while (!bot->IsSafe() && engine::Time::TimeSinceStart() < 12.0) {
        rt.StepFrames(1);
        // The states pass between frames, so they are sampled at every step; a run counts as one
        // after landing only once a jump has been seen.
        jumped = jumped || bot->State() == BotState::JUMPING;
        ranAfterLanding = ranAfterLanding || (jumped && bot->State() == BotState::RUN);
    }
    ASSERT_TRUE(bot->IsSafe()) << "the bot never reached the finish; it is at z "
                               << bot->GetTransform().Position().z;
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(ranAfterLanding);
    EXPECT_FALSE(bot->IsTagged) << "it never touched the lava";
    EXPECT_EQ(bot->State(), BotState::DANCE);
    EXPECT_EQ(bot->Anim()->CurrentState(), CharacterState::DANCE);
    EXPECT_FALSE(bot->Enabled());
    EXPECT_EQ(controller->TotalPlayerFinish(), 1);
    // The turn takes a moment, so the yaw is read a little after the finish.
    rt.StepSeconds(0.3f);
    EXPECT_NEAR(SkinYaw(bot), 180.0f, 1.0f) << "turned round at the line";
}

struct WaypointCase {
    const char* Name;
    bool HasMoveTarget;
    /// Where the jump target lies ahead of the bot, or 0 for none.
    float JumpTargetAhead;
    // The state read 0.1 s after the bot is handed the waypoint, early enough to catch a jump
    // still in the air.
    BotState Expected;
    // Whether the bot covers more than 1 unit along the ground in the second after the waypoint.
    bool Moves;
};

class Waypoints : public LavaCourse, public ::testing::WithParamInterface<WaypointCase> {};

TEST_P(Waypoints, DecideWhatTheBotDoesNext) {
    const WaypointCase& c = GetParam();
    AddRunner("Player", "Player");
    AddPlatform("Ground", {0.0f, 0.0f, 0.0f}, {30.0f, 30.0f});
    // Eight units behind the bot, so it cannot walk into this trigger by itself; the touch is made
    // by hand below, with the bot still near the origin and distances ahead counted from there.
    MoveDirection* here = AddWaypoint("Here", {0.0f, 0.0f, -8.0f});
    if (c.HasMoveTarget) here->AddMoveTarget(AddWaypoint("Run", {0.0f, 0.0f, 10.0f}));
    if (c.JumpTargetAhead > 0.0f) here->AddJumpTarget(AddWaypoint("Jump", {0.0f, 0.0f, c.JumpTargetAhead}));
    // The graph needs a first target for the start of the game; the waypoint under test serves as
    // that too.
    map->AddStartTarget(here);
    BotBehavior* bot = AddBot("Bot", {0.0f, 0.0f, 0.0f});
    Build(3);
    rt.StepSeconds(0.5f);
    controller->StartGame();

    bot->OnTriggerEnter(here->GetGameObject()->GetComponent<engine::Collider>());
    const glm::vec3 from = bot->GetTransform().Position();
    rt.StepSeconds(0.1f);
    EXPECT_EQ(bot->State(), c.Expected);
    rt.StepSeconds(0.9f);
    const glm::vec3 to = bot->GetTransform().Position();
    // Height is left out, so rising or settling does not count as moving. One unit lies far below
    // what a run at speed 3 covers in a second and far above the jitter of a standing body.
    EXPECT_EQ(glm::length(glm::vec2(to.x - from.x, to.z - from.z)) > 1.0f, c.Moves);
}

INSTANTIATE_TEST_SUITE_P(
    Graph, Waypoints,
    ::testing::Values(WaypointCase{"AMoveTargetIsRunTo", true, 0.0f, BotState::RUN, true},
                      WaypointCase{"ARunBeatsAJump", true, 3.0f, BotState::RUN, true},
                      WaypointCase{"AJumpTargetInReachIsJumpedFor", false, 4.5f, BotState::JUMPING, true},
                      WaypointCase{"AJumpTargetBeyondFiveUnitsLeavesTheBotWaiting", false, 5.5f,
                                   BotState::WAIT_TO_JUMP, false},
                      WaypointCase{"NoTargetAtAllStopsTheBotForGood", false, 0.0f, BotState::IDLE, false}),
    [](const ::testing::TestParamInfo<WaypointCase>& info) { return std::string(info.param.Name); });

TEST_F(LavaCourse, ABotOffItsFeetAtTheEdgeWaitsForFootingInsteadOfRunningOffIt) {
    AddRunner("Player", "Player");
    AddPlatform("Ground", {0.0f, 0.0f, 0.0f}, {10.0f, 10.0f});
    MoveDirection* edge = AddWaypoint("Edge", {0.0f, 0.0f, -4.0f});
    // Three units ahead of the bot at the origin, well in reach, so footing is the only thing that
    // can hold the jump back.
    edge->AddJumpTarget(AddWaypoint("Far", {0.0f, 0.0f, 3.0f}));
    BotBehavior* bot = AddBot("Bot", {0.0f, 0.0f, 0.0f});
    Build(3);
    rt.StepSeconds(0.5f);
    controller->StartGame();
    bot->OnTriggerEnter(edge->GetGameObject()->GetComponent<engine::Collider>());
    // Touching the waypoint only puts the bot in the waiting state; the jump itself is left to a
    // later frame, which gives the test room to take the footing away.
    ASSERT_EQ(bot->State(), BotState::WAIT_TO_JUMP);

    // A moment off the ground (a bump, a step): the jump would be refused, so it waits.
    bot->IsOnGround = false;
    const float z0 = bot->GetTransform().Position().z;
    // A single frame, because the contact with the ground soon restores the footing that was
    // cleared by hand.
    rt.StepFrames(1);
    EXPECT_EQ(bot->State(), BotState::WAIT_TO_JUMP);
    EXPECT_NEAR(bot->GetTransform().Position().z, z0, 0.01f) << "it stands at the edge";
    // The lasting contact with the stone gives it its footing back, and it jumps.
    rt.StepSeconds(0.5f);
    EXPECT_EQ(bot->State(), BotState::JUMPING);
    // The body's centre stands at 1.0 with its feet on the ground, so 1.2 means at least 0.2 of
    // clear air.
    EXPECT_GT(bot->GetTransform().Position().y, 1.2f) << "in the air";
}

TEST_F(LavaCourse, ABotOutOfTheGameFollowsNoWaypointAndDoesNotRunOnLanding) {
    AddRunner("Player", "Player");
    AddPlatform("Ground", {0.0f, 0.0f, 0.0f}, {20.0f, 20.0f});
    MoveDirection* edge = AddWaypoint("Edge", {0.0f, 0.0f, -6.0f});
    MoveDirection* far = AddWaypoint("Far", {0.0f, 0.0f, 3.0f});
    edge->AddJumpTarget(far);
    MoveDirection* elsewhere = AddWaypoint("Elsewhere", {5.0f, 0.0f, 5.0f});
    elsewhere->AddMoveTarget(AddWaypoint("Beyond", {5.0f, 0.0f, 9.0f}));
    BotBehavior* bot = AddBot("Bot", {0.0f, 0.0f, 0.0f});
    Build(3);
    rt.StepSeconds(0.5f);
    controller->StartGame();
    bot->OnTriggerEnter(edge->GetGameObject()->GetComponent<engine::Collider>());
    // A few frames for the waiting bot to take off, so that it is in the air when it is
    // eliminated.
    rt.StepFrames(3);
    ASSERT_EQ(bot->State(), BotState::JUMPING);
    // Caught in the air by the end of the game: it comes down where it is, and stays put.
    bot->Eliminate();
    // Long enough to come down. A bot still in play would change from jumping to running on
    // landing, so the unchanged state shows that the landing was ignored.
    rt.StepSeconds(1.5f);
    EXPECT_EQ(bot->State(), BotState::JUMPING) << "no run after the landing";
    EXPECT_NE(bot->Anim()->CurrentState(), CharacterState::RUN);
    // This waypoint has a move target, so a bot in play would take up a new target here; this one
    // must keep the target of its last jump.
    bot->OnTriggerEnter(elsewhere->GetGameObject()->GetComponent<engine::Collider>());
    EXPECT_EQ(bot->Target(), far);
}

TEST_F(LavaCourse, AboutOneWaypointInTwentySendsABotVeeringSideways) {
    // A fixed seed makes the draws the same on every run, so the measured share cannot fail by
    // chance now and then.
    engine::Random::InitState(11);
    AddRunner("Player", "Player");
    MoveDirection* here = AddWaypoint("Here", {0.0f, 0.0f, 0.0f});
    here->AddMoveTarget(AddWaypoint("There", {0.0f, 0.0f, 10.0f}));
    BotBehavior* bot = AddBot("Bot", {0.0f, 0.0f, -5.0f});
    Build(3);
    auto* trigger = here->GetGameObject()->GetComponent<engine::Collider>();
    constexpr int kPasses = 4000;
    int veers = 0;
    float minX = 0.0f;
    float maxX = 0.0f;
    for (int i = 0; i < kPasses; ++i) {
        // Called directly with no frame in between: each pass makes a fresh decision, and neither
        // physics nor movement has a part in it.
        bot->OnTriggerEnter(trigger);
        const glm::vec3 dumb = bot->DumbDirection();
        // Exact zeros: the veer is purely sideways and adds nothing upwards or along the course.
        ASSERT_EQ(dumb.y, 0.0f);
        ASSERT_EQ(dumb.z, 0.0f);
        // Zero means the bot keeps to its line on this pass, so only real veers enter the count
        // and the extremes.
        if (dumb.x == 0.0f) continue;
        ++veers;
        minX = std::min(minX, dumb.x);
        maxX = std::max(maxX, dumb.x);
    }
    // One in twenty of 4000 passes is 200 veers; the tolerance of 0.015 allows 60 more or fewer.
    EXPECT_NEAR(static_cast<float>(veers) / kPasses, BotBehavior::kDumbChance, 0.015f);
    EXPECT_GE(minX, -1.0f);
    EXPECT_LE(maxX, 1.0f);
    // With some 200 draws, both halves of the range should be reached; a veer that only ever went
    // one way would leave one extreme at 0.
    EXPECT_LT(minX, -0.5f) << "veers go both ways";
    EXPECT_GT(maxX, 0.5f);
    // The game is never started here, so the run comes from the waypoint itself, and veering does
    // not take the bot out of it.
    EXPECT_EQ(bot->State(), BotState::RUN);
}

}  // namespace
}  // namespace lava_test
