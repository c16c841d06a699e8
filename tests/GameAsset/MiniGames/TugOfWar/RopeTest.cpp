// The rope: the rival team's steady pull, the taps and the energy drink against it, the
// battle object's motion along its own axis, and the three endings (finish lines, time-up
// with exactly 0 a loss) each taken once.
#include "TugOfWarTestKit.h"

namespace tow_test {
namespace {

// Checks how the rope's speed and place follow from time and taps. Direction is the signed speed:
// each tap raises it, the rival team lowers it all the time the game runs, and it is kept between
// a drift limit and a cap. Displacement is the distance covered at that speed along the battle
// object's own x axis, positive toward a win. Most tests call Build and StartGame and then mix
// taps with stepped time, while two make bare controllers to fix the power or the starting offset.
TEST_F(TugArena, WithNoTapsTheRopeSpeedsUpTowardTheLosingSideUntilItDriftsAtOneUnitASecond) {
    Build();
    controller->StartGame();
    rt.StepSeconds(0.5f);
    EXPECT_NEAR(controller->Direction(), -0.5f, 0.02f) << "1 unit/s lost every second";
    rt.StepSeconds(1.0f);
    // The same loss for another second would give -1.5, so exactly -1 shows the limit at work.
    EXPECT_FLOAT_EQ(controller->Direction(), -1.0f) << "and no faster than the drift";
    const float before = controller->Displacement();
    const glm::vec3 at = battle->GetTransform().Position();
    rt.StepSeconds(1.0f);
    EXPECT_NEAR(controller->Displacement() - before, -1.0f, 0.02f);
    // The track turns the battle's own x axis toward the player's side, -z in the world.
    EXPECT_NEAR(battle->GetTransform().Position().z - at.z, 1.0f, 0.02f) << "toward the rival side";
    EXPECT_NEAR(battle->GetTransform().Position().x, at.x, 1e-4f);
}

TEST_F(TugArena, EachTapAddsHalfTheStrengthAndTheStrengthCapsTheSpeedAfterEachEnergyDrink) {
    struct Case {
        int drinks;
        float power;
    };
    for (const Case c : {Case{0, 1.0f}, Case{1, 1.5f}, Case{2, 2.25f}}) {
        // A new controller for each case keeps the drinks from adding up across cases. No time is
        // stepped, so the rival pull never touches the values.
        auto* game = engine::GameObject::Create("Game")->AddComponent<TugOfWarController>();
        for (int i = 0; i < c.drinks; ++i) game->UseEnergyDrink();
        // Each drink multiplies by 1.5, so two give 1.5 * 1.5 = 2.25.
        EXPECT_FLOAT_EQ(game->PowerMultiply(), c.power) << c.drinks << " drinks";
        game->AddPullForce();
        EXPECT_FLOAT_EQ(game->Direction(), 0.5f * c.power) << c.drinks << " drinks";
        // Eleven taps would add up to 5.5 times the power without the cap.
        for (int i = 0; i < 10; ++i) game->AddPullForce();
        EXPECT_FLOAT_EQ(game->Direction(), c.power)
            << "a burst of taps stops at the cap, " << c.drinks << " drinks";
    }
}

TEST_F(TugArena, TappingFastMovesTheRopeAtTheCapAndTheRopeStandsStillBeforeTheStart) {
    Build();
    rt.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(controller->Displacement(), 0.0f) << "waiting for the first tap";
    controller->StartGame();
    // Five taps a second, more than the rival team's pull can wear down.
    for (int i = 0; i < 10; ++i) {
        // A tap adds 0.5 and the 0.2 s after it takes off 0.2. The speed goes 0.5 to 0.3, 0.8 to
        // 0.6, then from the cap of 1.0 to 0.8 each time. That leaves 0.8 at the end and a
        // distance of about 0.2 * (0.4 + 0.7 + 8 * 0.9) = 1.66.
        controller->AddPullForce();
        rt.StepSeconds(0.2f);
    }
    EXPECT_GT(controller->Direction(), 0.7f);
    EXPECT_NEAR(controller->Displacement(), 1.6f, 0.25f) << "about the cap of 1 unit/s after the first taps";
}

TEST_F(TugArena, AtTimeUpTheSideTheRopeHasMovedTowardWinsAndExactlyZeroLoses) {
    struct Case {
        float displacement;
        bool win;
    };
    for (const Case c : {Case{0.01f, true}, Case{0.0f, false}, Case{-0.01f, false}}) {
        SCOPED_TRACE(c.displacement);
        auto* object = engine::GameObject::Create("Game");
        // Kept inactive until the battle object and the game time are set, so the controller does
        // not start up half configured.
        object->SetActive(false);
        auto* game = object->AddComponent<TugOfWarController>();
        auto* rope = engine::GameObject::Create("Battle", object);
        rope->GetTransform().SetLocalPosition({c.displacement, 0.0f, 0.0f});
        game->SetBattle(rope);
        // Time runs out in the first frame of play, before the rope can move.
        game->SetGameTime(0.001f);
        object->SetActive(true);
        rt.StepFrames(1);
        // The counters are shared by the cases, so each case clears them before its own result.
        wins = loses = 0;
        game->StartGame();
        rt.StepFrames(1);
        EXPECT_EQ(game->Displacement(), c.displacement) << "time-up moves nothing";
        EXPECT_EQ(wins, c.win ? 1 : 0);
        EXPECT_EQ(loses, c.win ? 0 : 1);
        rt.StepFrames(3);
        EXPECT_EQ(wins + loses, 1) << "taken once";
        engine::GameObject::Destroy(object);
        // Lets the destroyed game leave the scene before the next case makes its own.
        rt.StepFrames(1);
    }
}

TEST_F(TugArena, TheMarkerCrossingTheAllyLineWinsAndTheOtherLineLoses) {
    AddFinishLines();
    Build();
    controller->StartGame();
    int frames = 0;
    while (!controller->IsGameOver() && frames++ < 600) {
        // One tap every ten frames is enough to move toward the ally line, and the frame limit
        // ends the loop if the line is never met.
        if (frames % 10 == 0) controller->AddPullForce();
        rt.StepFrames(1);
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(loses, 0);
    // The two boxes touch before their centres meet: 0.1 for the marker and 0.15 for the line make
    // the 0.25.
    EXPECT_NEAR(controller->Displacement(), Arena::kFinish - 0.25f, 0.1f)
        << "where the marker meets the line";
    EXPECT_FALSE(ropeFake->ActiveSelf()) << "the play rope gives way";
    EXPECT_TRUE(ropeReal->ActiveSelf()) << "to the real one";
    const float stopped = controller->Displacement();
    rt.StepSeconds(1.0f);
    EXPECT_EQ(controller->Displacement(), stopped) << "the rope stops with the game";
}

TEST_F(TugArena, AnIdleRopeDriftsOverTheRivalLineAndLoses) {
    AddFinishLines();
    Build();
    controller->StartGame();
    // Speeding up to the drift covers about 0.5 in the first second, then 1 a second, so an
    // unstopped rope would be near -5.5. Resting at the line shows that the loss stopped it.
    rt.StepSeconds(6.0f);
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(overs, 1);
    EXPECT_NEAR(controller->Displacement(), -(Arena::kFinish - 0.25f), 0.1f);
}

}  // namespace
}  // namespace tow_test
