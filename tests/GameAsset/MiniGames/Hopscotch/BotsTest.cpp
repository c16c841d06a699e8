// The bots: their choice of panel (the whole one beside a shattered one, a proven one nine
// times in ten, else a guess), an order that comes during a jump, and the bot manager's
// passes behind the player, which a loss stops.
#include "Engine/Core/Time.h"
#include "HopscotchTestKit.h"

namespace hopscotch_test {
namespace {

// The first test asks one bot for its choice thousands of times and compares the share of lefts
// with a table of panel states. The others play the game: the player's landings drive the bot
// manager, which sends bots off in passes, and the tests watch IsJumping, StepCount and the jump
// target. Where timing matters, the weak panels are shattered first, so a bot's choice is certain
// and no wrong guess disturbs the schedule. Starts are found by polling, so those tests must step
// frame by frame.
struct ChoiceCase {
    const char* Name;
    bool LeftShattered;
    bool RightShattered;
    bool LeftProven;
    bool RightProven;
    double LeftShare;  // expected share of left choices
    double Tolerance;
};

TEST_F(GlassBridge, BotsTakeTheWholePanelBesideAShatteredOneUsuallyTrustAProvenOneAndElseGuess) {
    BuildBridge(2, 1);
    Build();
    StartByTap();
    BotBehavior* bot = bots[0];
    // A proven panel is taken outright in 0.9 of the draws and the other 0.1 is an even guess.
    // With the left proven, left gets 0.9 + 0.05 = 0.95; with the right proven, only 0.05. A
    // shattered side leaves no chance at all, hence the zero tolerances.
    const ChoiceCase cases[] = {
        {"left shattered", true, false, false, false, 0.0, 0.0},
        {"right shattered", false, true, false, false, 1.0, 0.0},
        {"right shattered, left proven", false, true, false, true, 1.0, 0.0},
        {"left proven", false, false, true, false, 0.9 + 0.1 * 0.5, 0.03},
        {"right proven", false, false, false, true, 0.1 * 0.5, 0.03},
        {"both proven: left preferred", false, false, true, true, 0.95, 0.03},
        {"nothing known", false, false, false, false, 0.5, 0.04},
    };
    for (const ChoiceCase& c : cases) {
        // Fresh panels for each case: a proven panel is one something has landed on.
        BridgeStep& step = bridge->EditSteps()[0];
        step.LeftGlass = Panel(root, std::string("CaseL_") + c.Name, {-30.0f, 0.0f, 0.0f});
        step.RightGlass = Panel(root, std::string("CaseR_") + c.Name, {30.0f, 0.0f, 0.0f});
        // Gives the new panels a frame in the running field before they are touched.
        rt.StepFrames(1);
        // An empty contact is enough to prove a panel; the handler is called directly, without
        // physics.
        const engine::Collision touch;
        if (c.LeftProven) step.LeftGlass->OnCollisionEnter(touch);
        if (c.RightProven) step.RightGlass->OnCollisionEnter(touch);
        // An inactive panel object is what a bot sees as shattered.
        if (c.LeftShattered) step.LeftGlass->GetGameObject()->SetActive(false);
        if (c.RightShattered) step.RightGlass->GetGameObject()->SetActive(false);
        int left = 0;
        // At 4000 draws the standard deviation is at most about 0.008, so the 0.03 and 0.04
        // tolerances leave ample room for chance.
        constexpr int kDraws = 4000;
        for (int i = 0; i < kDraws; ++i) left += bot->ChoosesLeft() ? 1 : 0;
        EXPECT_NEAR(static_cast<double>(left) / kDraws, c.LeftShare, c.Tolerance) << c.Name;
    }
}

TEST_F(GlassBridge, AnOrderDuringTheRunUpIsIgnoredSoTheStepCountsOnce) {
    BuildBridge(3, 1);
    Build();
    StartByTap();
    // Only whole panels remain, so the bot cannot pick a weak one and fall before its step is
    // counted.
    ShatterWeakPanels();
    BotBehavior* bot = bots[0];
    bot->DoJump();
    rt.StepSeconds(0.5f);
    ASSERT_TRUE(bot->IsJumping()) << "still running up to the take-off point";
    const glm::vec3 firstTarget = bot->JumpTarget();
    // The second order arrives before take-off; if it were obeyed, the target could move on or the
    // step be counted twice.
    bot->DoJump();
    EXPECT_EQ(bot->JumpTarget(), firstTarget);
    // The bound of 900 frames, 15 s at 60 a second, turns a jump that never ends into a failed
    // check instead of a hang.
    for (int i = 0; i < 900 && bot->IsJumping(); ++i) rt.StepFrames(1);
    rt.StepSeconds(1.0f);
    EXPECT_EQ(bot->StepCount(), 1);
    EXPECT_NEAR(bot->GetTransform().Position().z, StepZ(0), 0.05f);
    EXPECT_FALSE(bot->IsJumping());
}

/// The moments each bot starts a jump, watched frame by frame.
struct JumpLog {
    std::vector<std::vector<double>> Starts;
    std::vector<bool> WasJumping;

    void Watch(const std::vector<BotBehavior*>& bots) {
        // The first call sizes the logs; the same bots, in the same order, must be passed from
        // then on.
        if (Starts.empty()) {
            Starts.resize(bots.size());
            WasJumping.assign(bots.size(), false);
        }
        for (size_t i = 0; i < bots.size(); ++i) {
            const bool jumping = bots[i]->IsJumping();
            // Only the change from standing to jumping is logged, so a jump spanning many frames
            // counts once.
            if (jumping && !WasJumping[i]) Starts[i].push_back(engine::Time::TimeSinceStart());
            WasJumping[i] = jumping;
        }
    }
};

TEST_F(GlassBridge, BotsSetOffAfterThePlayersSecondLandingAndOneMoreJoinsEachLandingAfterASecond) {
    BuildBridge(12, 4, true);
    Build();
    StartByTap();
    ShatterWeakPanels();
    // The cast is unchecked, so the player must really be a StepPlayer; its SetStep lets the test
    // declare landings without making any jumps.
    auto* stepPlayer = static_cast<StepPlayer*>(player);
    JumpLog log;
    // Steps one frame at a time, so a logged start is at most about a frame late, within the 0.05
    // s tolerances.
    auto run = [&](float seconds) {
        const double until = engine::Time::TimeSinceStart() + seconds;
        while (engine::Time::TimeSinceStart() < until) {
            rt.StepFrames(1);
            log.Watch(bots);
        }
    };
    stepPlayer->SetStep(1);
    run(3.0f);
    for (const auto& starts : log.Starts) EXPECT_TRUE(starts.empty()) << "nobody before two landings";

    stepPlayer->SetStep(2);
    const double second = engine::Time::TimeSinceStart();
    run(0.2f);
    ASSERT_EQ(log.Starts[0].size(), 1u) << "bot 0 goes at once, alone";
    EXPECT_NEAR(log.Starts[0][0] - second, 0.0, 0.05);
    // Long enough to show that time alone brings in no further bot; that takes another landing.
    run(5.0f);
    for (size_t i = 1; i < bots.size(); ++i) EXPECT_TRUE(log.Starts[i].empty());

    // Bot 1 has fallen: the pass skips it without waiting.
    bots[1]->Eliminate();
    // The third landing opens the pass to bots 0 and 1. Bot 1 is out, so bot 0 jumps alone, this
    // time after the pass delay.
    stepPlayer->SetStep(3);
    const double third = engine::Time::TimeSinceStart();
    run(5.0f);
    ASSERT_EQ(log.Starts[0].size(), 2u);
    EXPECT_NEAR(log.Starts[0][1] - third, BotManager::kPassDelay, 0.05);
    EXPECT_TRUE(log.Starts[1].empty());
    EXPECT_TRUE(log.Starts[2].empty()) << "bot 2 joins only on the next pass";

    // The fourth landing widens the pass to bots 0, 1 and 2, leaving bot 3 waiting for a fifth.
    stepPlayer->SetStep(4);
    const double fourth = engine::Time::TimeSinceStart();
    run(6.0f);
    ASSERT_EQ(log.Starts[0].size(), 3u);
    ASSERT_EQ(log.Starts[2].size(), 1u);
    EXPECT_NEAR(log.Starts[0][2] - fourth, BotManager::kPassDelay, 0.05);
    // One interval separates bot 2 from bot 0; waiting for bot 1 as well would make it two.
    EXPECT_NEAR(log.Starts[2][0] - log.Starts[0][2], BotManager::kJumpInterval, 0.05)
        << "the fallen bot 1 costs no wait";
    EXPECT_TRUE(log.Starts[3].empty());

    // After a loss no new jump starts, however far the player's count goes.
    controller->GameLose();
    EXPECT_FALSE(manager->IsDispatching());
    // Eight landings would admit all four bots if the manager were still sending them.
    stepPlayer->SetStep(8);
    // Starts are counted, not landings, so a jump already under way at the loss does not upset the
    // comparison.
    std::vector<size_t> before;
    for (const auto& starts : log.Starts) before.push_back(starts.size());
    run(8.0f);
    for (size_t i = 0; i < bots.size(); ++i) EXPECT_EQ(log.Starts[i].size(), before[i]) << "bot " << i;
}

TEST_F(GlassBridge, ThePlayerFallingWithBotsOnTheBridgeLosesAndTheBotsStopWhereTheyAre) {
    BuildBridge(8, 3);
    Build();
    StartByTap();
    // Walk the safe path for four steps so the bots follow, then step on a weak panel.
    for (int i = 0; i < 4; ++i) PressAndLand(SafeIsLeft(i));
    ASSERT_EQ(player->CurrentStep(), 4);
    rt.StepSeconds(3.0f);
    int onBridge = 0;
    // Counts bots that are both alive and at least one step out. Just one is required, since bots
    // sometimes guess and may fall.
    for (BotBehavior* bot : bots) onBridge += bot->IsAlive() && bot->StepCount() > 0 ? 1 : 0;
    EXPECT_GE(onBridge, 1);
    // Four steps are done, so index 4 is the next one, and the negation picks its weak side.
    PressAndLand(!SafeIsLeft(4));
    rt.StepSeconds(1.5f);
    EXPECT_EQ(controller->Result(), MiniGameResult::Lose);
    rt.StepSeconds(1.0f);  // jumps under way finish
    // Taken only after running jumps have landed, so any later rise in a count means a new jump.
    std::vector<int> steps;
    for (BotBehavior* bot : bots) steps.push_back(bot->StepCount());
    rt.StepSeconds(10.0f);
    for (size_t i = 0; i < bots.size(); ++i) {
        EXPECT_EQ(bots[i]->StepCount(), steps[i]) << "bot " << i << " jumped after the loss";
        EXPECT_FALSE(bots[i]->IsJumping());
    }
}

}  // namespace
}  // namespace hopscotch_test
