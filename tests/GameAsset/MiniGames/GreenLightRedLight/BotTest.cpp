// Green-light bots on a real field: their start shuffle and speed, running a moment after
// green, posing at red (or not, 15 % of the time), finishing at the line, and falling.
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/Tween.h"
#include "GreenLightTestKit.h"

namespace glrl_test {
namespace {

// Reads the yaw in degrees from the animated model's transform, because the turn at the finish is
// looked for there and not on the character's root.
float SkinYaw(const PlayerBase* character) {
    return engine::Transform::ToEuler(character->Anim()->GetTransform().Rotation()).y;
}

TEST_F(GreenLightField, BotsShuffleOffTheirMarksThenRunUpTheFieldAMomentAfterGreenAndPoseAtRed) {
    // A fixed seed makes the bots' offsets, speeds, delays and choices at red repeatable, so the
    // count of posing bots below does not vary from run to run.
    engine::Random::InitState(5);
    AddFieldWithFinishAt(100.0f);
    std::vector<BotBehavior*> bots;
    for (int i = 0; i < 6; ++i) bots.push_back(AddBot("Bot" + std::to_string(i), 0.0f, -10.0f + 4.0f * i));
    Build();
    rt.StepSeconds(1.0f);  // settle on the ground
    for (size_t i = 0; i < bots.size(); ++i) {
        const glm::vec3 p = bots[i]->GetTransform().Position();
        // Bot i was placed at x = -10 + 4i and z = 0, so bot 2 is measured from x = -2. Height is
        // left out because the bots have settled onto the ground.
        const float dx = p.x - (-10.0f + 4.0f * static_cast<float>(i));
        EXPECT_LE(std::sqrt(dx * dx + p.z * p.z), BotBehavior::kStartOffsetRadius + 1e-3f);
        EXPECT_GE(bots[i]->MoveSpeed(), BotBehavior::kMinMoveSpeed);
        EXPECT_LE(bots[i]->MoveSpeed(), BotBehavior::kMaxMoveSpeed);
        EXPECT_EQ(bots[i]->State(), BotState::IDLE);
    }
    controller->StartGame();

    std::vector<float> startZ;
    for (BotBehavior* bot : bots) startZ.push_back(bot->GetTransform().Position().z);
    EventManager::OnGreenLightShow.Raise(7.0f);
    // Stops 0.02 s short of the earliest start. The next step adds the whole longest delay, so
    // with 0.2 s and 1.5 s the second check falls at about 1.68 s, past the last possible start.
    rt.StepSeconds(BotBehavior::kMinRunDelay - 0.02f);
    for (BotBehavior* bot : bots) EXPECT_EQ(bot->State(), BotState::IDLE) << "no bot starts before 0.2 s";
    rt.StepSeconds(BotBehavior::kMaxRunDelay);
    for (BotBehavior* bot : bots) EXPECT_EQ(bot->State(), BotState::RUN) << "every bot runs by 1.5 s";

    const double t0 = engine::Time::TimeSinceStart();
    std::vector<float> z0;
    for (BotBehavior* bot : bots) z0.push_back(bot->GetTransform().Position().z);
    rt.StepSeconds(2.0f);
    // Stepping runs in whole frames and may not cover exactly 2 s, so the distance is compared
    // with the time that really passed.
    const float elapsed = static_cast<float>(engine::Time::TimeSinceStart() - t0);
    for (size_t i = 0; i < bots.size(); ++i) {
        EXPECT_TRUE(bots[i]->IsMoving());
        EXPECT_NEAR(bots[i]->GetTransform().Position().z - z0[i], bots[i]->MoveSpeed() * elapsed, 0.1f)
            << "runs straight up the field at its own speed";
        EXPECT_EQ(bots[i]->Anim()->CurrentState(), CharacterState::RUN);
    }

    // Most bots heed the red light and freeze; the few that ignore it run on.
    EventManager::OnRedLightShow.Raise();
    std::vector<float> z1;
    int posing = 0;
    for (BotBehavior* bot : bots) {
        // Stored before the `continue`, so that bots running on get an entry too and the indices
        // still match `bots` in the loop below.
        z1.push_back(bot->GetTransform().Position().z);
        if (bot->State() != BotState::MAKE_POSE) {
            EXPECT_EQ(bot->State(), BotState::RUN);
            continue;
        }
        ++posing;
        EXPECT_FALSE(bot->IsMoving());
        EXPECT_EQ(bot->Anim()->CurrentState(), CharacterState::MAKE_POSE);
    }
    // At a 15 % chance of ignoring red, about 5 of the 6 are expected to pose; 3 is a loose lower
    // bound.
    EXPECT_GE(posing, 3);
    rt.StepSeconds(1.0f);
    for (size_t i = 0; i < bots.size(); ++i) {
        const float moved = bots[i]->GetTransform().Position().z - z1[i];
        if (bots[i]->State() == BotState::MAKE_POSE) {
            EXPECT_NEAR(moved, 0.0f, 0.02f) << "frozen";
        } else {
            // It runs on into the catch window and falls there.
            EXPECT_GT(moved, 0.4f);
            EXPECT_FALSE(bots[i]->IsAlive());
        }
    }
}

TEST_F(GreenLightField, AboutOneBotInSevenIgnoresARedLightAndIsCaught) {
    engine::Random::InitState(3);
    std::vector<BotBehavior*> bots;
    // Bodiless bots: the draw does not need physics, and 400 keep the share tight.
    for (int i = 0; i < 400; ++i) {
        auto* object = engine::GameObject::Create("Bot", root);
        object->SetTag("Other Player");
        bots.push_back(object->AddComponent<BotBehavior>());
        Enlist(bots.back());
    }
    Build();
    controller->StartGame();
    EventManager::OnGreenLightShow.Raise(7.0f);
    // Longer than the longest start delay, so every bot is running when red comes. One still idle
    // would otherwise be counted as heeding the light.
    rt.StepSeconds(1.6f);
    OpenCatchWindow();
    int ignored = 0;
    for (BotBehavior* bot : bots) ignored += bot->State() == BotState::RUN ? 1 : 0;
    // A 15 % share of 400 is 60 bots, and the tolerance of 0.04 accepts from 44 to 76.
    EXPECT_NEAR(ignored / 400.0, BotBehavior::kIgnoreRedLightChance, 0.04);

    rt.StepFrames(1);
    // The window has opened but catches from its next frame, so the tags are compared with the
    // states after that one step.
    for (BotBehavior* bot : bots) EXPECT_EQ(bot->IsTagged, bot->State() == BotState::RUN);
    // The caught bots fall one at a time, 0.1 s apart, so the wait grows with their number: 60
    // bots need 6 s, plus 0.2 s to spare.
    rt.StepSeconds(0.1f * static_cast<float>(ignored) + 0.2f);
    int fallen = 0;
    for (BotBehavior* bot : bots) {
        if (!bot->IsAlive()) {
            ++fallen;
            EXPECT_EQ(bot->Anim()->CurrentState(), CharacterState::DIE);
        }
    }
    EXPECT_EQ(fallen, ignored);
    EXPECT_EQ(Count(SoundType::SFX_RG_Die), ignored);
}

TEST_F(GreenLightField, ABotThatCrossesTheLineDancesFacingBackAndStopsFollowingTheLights) {
    engine::Random::InitState(9);
    AddFieldWithFinishAt(3.0f);
    BotBehavior* bot = AddBot("Runner");
    Build();
    rt.StepSeconds(0.5f);
    controller->StartGame();
    EventManager::OnGreenLightShow.Raise(7.0f);
    rt.StepSeconds(5.0f);
    ASSERT_TRUE(bot->IsSafe());
    EXPECT_FALSE(bot->IsMoving());
    EXPECT_EQ(bot->Anim()->CurrentState(), CharacterState::DANCE);
    // Half a turn may be read as 180 or -180 degrees, so the sign is dropped.
    EXPECT_NEAR(std::abs(SkinYaw(bot)), 180.0f, 0.5f) << "turned to face back over the field";
    EXPECT_LT(bot->GetTransform().Position().z, 6.0f) << "stopped at the line";

    // Both lights are raised after the finish: a bot still listening would pose at red or run off
    // again at green.
    EventManager::OnRedLightShow.Raise();
    EventManager::OnGreenLightShow.Raise(3.0f);
    rt.StepSeconds(2.0f);
    EXPECT_NE(bot->State(), BotState::MAKE_POSE);
    EXPECT_EQ(bot->Anim()->CurrentState(), CharacterState::DANCE);

    // The end of the game fells characters still on the field, so surviving it shows that the
    // finish counted.
    controller->GameLose();
    rt.StepSeconds(1.0f);
    EXPECT_TRUE(bot->IsAlive()) << "safe for the rest of the game";
}

TEST_F(GreenLightField, ATaggedBotRunningIntoTheLineDoesNotFinish) {
    AddFieldWithFinishAt(3.0f);
    BotBehavior* bot = AddBot("Runner");
    // A queue ahead of the bot keeps it on its feet, and running, for 4 s after it is tagged.
    std::vector<Runner*> queue;
    // 40 falls at 0.1 s each put the bot's own turn at about 4.1 s after the tagging. It is
    // therefore still up at 3 s and down by 5 s.
    for (int i = 0; i < 40; ++i) queue.push_back(AddRunner("Queued" + std::to_string(i)));
    Build();
    rt.StepSeconds(0.5f);
    controller->StartGame();
    EventManager::OnGreenLightShow.Raise(7.0f);
    while (bot->State() != BotState::RUN) rt.StepFrames(1);
    for (Runner* r : queue) EliminateManager::Instance()->TagPlayer(r);
    // Tagged last on purpose: falls follow the order of tagging, and put first it would drop after
    // 0.1 s, before reaching the line.
    EliminateManager::Instance()->TagPlayer(bot);
    rt.StepSeconds(3.0f);
    ASSERT_TRUE(bot->IsAlive());
    // Being past the line at 3 shows that the bot did get there, so it is the tag that keeps it
    // from being safe.
    EXPECT_GT(bot->GetTransform().Position().z, 3.5f) << "ran into the line";
    EXPECT_FALSE(bot->IsSafe());
    rt.StepSeconds(2.0f);
    EXPECT_FALSE(bot->IsAlive());
}

}  // namespace
}  // namespace glrl_test
