// The controller's rules: the limited finish places and who gets them, the player's
// elimination and time-up as losses, what happens to everyone still in play at the end,
// and the lava's sound and the multi-touch switch over the game's life.
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "LavaTestKit.h"
#include "MyLib/Util/DisableMultiTouch.h"

namespace lava_test {
namespace {

struct FinishOrder {
    const char* Name;
    int Places;
    /// Who crosses the line, in order, all within one frame: 'b' a bot, 'p' the player.
    const char* Order;
    bool Win;
    int PlacesTaken;
    /// The player crossed the line (and is safe) rather than being stopped short of it.
    bool PlayerCrossed;
};

class FinishOrders : public LavaCourse, public ::testing::WithParamInterface<FinishOrder> {};

TEST_P(FinishOrders, DecideTheGameByWhoTakesThePlaces) {
    const FinishOrder& c = GetParam();
    UniversalTopDownPlayerController* player = AddPlayer({0.0f, 0.0f, 0.0f});
    std::vector<Runner*> bots;
    for (int i = 0; i < 4; ++i) bots.push_back(AddRunner("Bot" + std::to_string(i)));
    Build(c.Places);
    controller->StartGame();

    engine::LogCapture log;
    size_t nextBot = 0;
    for (const char* who = c.Order; *who; ++who) {
        if (*who == 'p') {
            player->FinishChallenge();
        } else {
            bots[nextBot++]->FinishChallenge();
        }
    }
    EXPECT_EQ(wins, c.Win ? 1 : 0);
    EXPECT_EQ(loses, c.Win ? 0 : 1);
    EXPECT_EQ(controller->Result(), c.Win ? MiniGameResult::Win : MiniGameResult::Lose);
    EXPECT_EQ(controller->TotalPlayerFinish(), c.PlacesTaken);
    size_t placeLogs = 0;
    for (const auto& m : log.Messages()) placeLogs += m.Text == "on player finish" ? 1 : 0;
    EXPECT_EQ(placeLogs, static_cast<size_t>(c.PlacesTaken)) << "one log line per place taken";
    // A player stopped short by the loss is out of the game; one over the line stays safe.
    EXPECT_EQ(player->IsSafe(), c.PlayerCrossed);
    EXPECT_EQ(player->IsAlive(), c.PlayerCrossed);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FinishOrders,
    ::testing::Values(FinishOrder{"TwoBotsThenThePlayerTakeTheLastOfThree", 3, "bbp", true, 3, true},
                      FinishOrder{"ThreeBotsFillThePlacesAndThePlayerCannotFinish", 3, "bbbp", false, 3,
                                  false},
                      FinishOrder{"ThePlayerFirstEndsTheGameAndLaterBotsGetNothing", 3, "pbb", true, 1, true},
                      FinishOrder{"LastPlaceToABotThenThePlayerInTheSameFrame", 2, "bbp", false, 2, false},
                      FinishOrder{"LastPlaceToThePlayerThenABotInTheSameFrame", 2, "bpb", true, 2, true},
                      // No places at all means no win, though the player's own controller
                      // claims one for crossing the line.
                      FinishOrder{"NoPlacesMeansNoWinForThePlayer", 0, "p", false, 0, true},
                      FinishOrder{"NoPlacesIgnoresBotsAndStillRefusesThePlayer", 0, "bbp", false, 0, true}),
    [](const ::testing::TestParamInfo<FinishOrder>& info) { return std::string(info.param.Name); });

TEST_F(LavaCourse, ALossStopsOnlyThoseStillInPlayTheFallenKeepFallingAndTheFinishedDance) {
    Runner* player = AddRunner("Player", "Player");
    Runner* finished = AddRunner("Finished");
    Runner* fallen = AddRunner("Fallen");
    Runner* standing = AddRunner("Standing");
    Runner* airborne = AddRunner("Airborne");
    Build(3);
    controller->StartGame();
    for (Runner* r : {finished, fallen, standing, airborne})
        r->Anim()->ChangeCharacterState(CharacterState::RUN);
    finished->FinishChallenge();
    finished->Anim()->ChangeCharacterState(CharacterState::DANCE);
    fallen->Eliminate();
    fallen->Anim()->ChangeCharacterState(CharacterState::FALL);
    standing->SetOnGround(true);

    // The player touches the lava with places still left: a loss all the same.
    player->Eliminate();
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(controller->PlacesLeft(), 2);
    EXPECT_FALSE(standing->IsAlive());
    EXPECT_EQ(standing->Anim()->CurrentState(), CharacterState::IDLE) << "stands still where it was";
    EXPECT_FALSE(airborne->IsAlive());
    EXPECT_EQ(airborne->Anim()->CurrentState(), CharacterState::RUN) << "only those on the ground stand idle";
    EXPECT_EQ(fallen->Anim()->CurrentState(), CharacterState::FALL)
        << "an eliminated chicken is not stood up";
    EXPECT_TRUE(finished->IsAlive());
    EXPECT_TRUE(finished->IsSafe());
    EXPECT_EQ(finished->Anim()->CurrentState(), CharacterState::DANCE);
    // Each character is reported once: the player, the fallen bot, and the two stopped.
    EXPECT_EQ(eliminated.size(), 4u);
}

TEST_F(LavaCourse, AWinEliminatesTheBotsStillRunning) {
    UniversalTopDownPlayerController* player = AddPlayer({0.0f, 0.0f, 0.0f});
    Runner* running = AddRunner("Running");
    Build(3);
    controller->StartGame();
    player->FinishChallenge();
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(running->IsAlive());
    EXPECT_TRUE(player->IsAlive());
}

TEST_F(LavaCourse, TimeUpIsALoss) {
    AddRunner("Player", "Player");
    Build(3, 1.0f);
    controller->StartGame();
    rt.StepSeconds(1.2f);
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(LavaCourse, TheAppsOneTimeSwitchDoesNotTakeTheSecondFingerFromTheGame) {
    AddRunner("Player", "Player");
    engine::GameObject::Create("DisableMultitouch")->AddComponent<DisableMultitouch>();
    Build(3);
    controller->StartGame();
    // The stick and the jump button held together: the app's switch fires now.
    engine::Input::InjectTouchDown(0, {100.0f, 100.0f});
    engine::Input::InjectTouchDown(1, {600.0f, 100.0f});
    rt.StepFrames(2);
    EXPECT_TRUE(engine::Input::MultiTouchEnabled()) << "the game keeps both fingers";
    engine::Input::InjectTouchUp(0, {100.0f, 100.0f});
    engine::Input::InjectTouchUp(1, {600.0f, 100.0f});
    rt.StepFrames(1);
    root->SetActive(false);
    rt.StepFrames(1);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled()) << "and the app is back to one finger after it";
}

TEST_F(LavaCourse, TheLavaBubblesUntilTheEndAndSeveralFingersCountWhileTheGameIsOn) {
    AddRunner("Player", "Player");
    Build(3);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].Type, SoundType::SFX_Lava);
    EXPECT_TRUE(loops[0].Condition());
    EXPECT_TRUE(engine::Input::MultiTouchEnabled());

    controller->StartGame();
    controller->GameLose();
    EXPECT_FALSE(loops[0].Condition()) << "the loop ends with the game";

    root->SetActive(false);
    EXPECT_EQ(std::count(stopped.begin(), stopped.end(), SoundType::SFX_Lava), 1);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
}

}  // namespace
}  // namespace lava_test
