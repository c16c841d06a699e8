// The catch window, the shield and the results of green light, red light, with the lights
// raised by hand so every moment is exact.
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "GameAsset/MiniGames/GreenLightRedLight/UI/PanelControl.h"
#include "GreenLightTestKit.h"

namespace glrl_test {
namespace {

// Changes show up only at frame ends, so the time tolerances in these tests are given in frames.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(GreenLightField, StoppingWithinTheGraceIsForgivenAndStillMovingWhenTheWindowOpensIsCaught) {
    Runner* stopsInGrace = AddRunner("StopsInGrace");
    Runner* keepsMoving = AddRunner("KeepsMoving");
    Runner* standsStill = AddRunner("StandsStill");
    Build();
    controller->StartGame();
    stopsInGrace->SetMoving(true);
    keepsMoving->SetMoving(true);

    EventManager::OnRedLightShow.Raise();
    const double redAt = engine::Time::TimeSinceStart();
    rt.StepSeconds(0.25f);
    EXPECT_FALSE(controller->EliminateModeEnable());
    stopsInGrace->SetMoving(false);
    while (!controller->EliminateModeEnable()) rt.StepFrames(1);
    // The window can open only on a frame, so it may come up to one frame after the grace has run
    // out; the 1e-4 covers rounding.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - redAt, GreenLightRedLightController::kGraceTime,
                kFrame + 1e-4);
    EXPECT_FALSE(keepsMoving->IsTagged) << "nobody is caught before the window is open";

    rt.StepFrames(1);  // the first frame of the window
    EXPECT_TRUE(keepsMoving->IsTagged);
    // The tag takes the character off the alive list at once, although it stays on its feet until
    // its turn to fall comes about 0.1 s later.
    EXPECT_FALSE(InPlayersAlive(keepsMoving));
    EXPECT_FALSE(stopsInGrace->IsTagged);
    EXPECT_FALSE(standsStill->IsTagged);

    rt.StepSeconds(1.0f);
    EXPECT_FALSE(keepsMoving->IsAlive());
    EXPECT_TRUE(stopsInGrace->IsAlive());
    EXPECT_TRUE(standsStill->IsAlive());
    EXPECT_EQ(Count(SoundType::SFX_RG_Die), 1);
    EXPECT_EQ(controller->PlayersAlive().size(), 2u);
}

TEST_F(GreenLightField, MovingLaterInTheWindowIsCaughtOnTheFirstFrameAndGreenClosesTheWindow) {
    Runner* late = AddRunner("StartsLate");
    Runner* onGreen = AddRunner("RunsOnGreen");
    Build();
    controller->StartGame();
    OpenCatchWindow();
    // Standing still through 1.5 s of open window must cost nothing, which shows that the next tag
    // comes from the movement and not from the time spent.
    rt.StepSeconds(1.5f);
    EXPECT_FALSE(late->IsTagged);

    late->SetMoving(true);
    rt.StepFrames(1);
    EXPECT_TRUE(late->IsTagged);

    EventManager::OnGreenLightShow.Raise(5.0f);
    // Checked without stepping a frame: raising green closes the window within the call, so a
    // character may move from that very moment.
    EXPECT_FALSE(controller->EliminateModeEnable());
    onGreen->SetMoving(true);
    rt.StepSeconds(2.0f);
    EXPECT_FALSE(onGreen->IsTagged);
    EXPECT_TRUE(onGreen->IsAlive());
}

TEST_F(GreenLightField, AGreenLightBeforeTheGraceEndsNeverOpensTheWindow) {
    Runner* runner = AddRunner("Runner");
    Build();
    controller->StartGame();
    runner->SetMoving(true);
    EventManager::OnRedLightShow.Raise();
    // Still inside the grace, so the opening is pending when green arrives. The full second that
    // follows is longer than the grace and would reveal an opening that was not cancelled.
    rt.StepSeconds(0.1f);
    EventManager::OnGreenLightShow.Raise(3.0f);
    rt.StepSeconds(1.0f);
    EXPECT_FALSE(controller->EliminateModeEnable());
    EXPECT_FALSE(runner->IsTagged);
}

// ---- Shield ----

TEST_F(GreenLightField, TheShieldForgivesOneDetectionAndProtectsForHalfASecond) {
    Runner* player = AddRunner("Player", "Player");
    Build();
    controller->StartGame();
    controller->ActiveShield();
    player->SetMoving(true);
    // The player is moving since before red and does not stop, so the first frame of the open
    // window is sure to detect it.
    OpenCatchWindow();

    rt.StepFrames(1);  // the detection that costs the shield
    EXPECT_FALSE(controller->PlayerShieldEnable());
    EXPECT_TRUE(controller->IsPlayerProtected());
    EXPECT_FALSE(player->IsTagged);

    // The protection counts from the detection. This stops 0.05 s before its end, and the next
    // step goes past the end by two frames, leaving room for the protection to lapse and the
    // detection to run again.
    rt.StepSeconds(GreenLightRedLightController::kShieldProtectTime - 0.05f);
    EXPECT_FALSE(player->IsTagged) << "protected for 0.5 s";
    rt.StepSeconds(0.05f + 2 * kFrame);
    EXPECT_FALSE(controller->IsPlayerProtected());
    EXPECT_TRUE(player->IsTagged) << "still moving once the protection is over";
}

TEST_F(GreenLightField, AShieldThatIsNeverTriggeredStaysArmedAndAPlayerWhoStopsInTimeIsSafe) {
    Runner* player = AddRunner("Player", "Player");
    Build();
    controller->StartGame();
    controller->ActiveShield();

    // Standing still through a whole red light costs nothing.
    OpenCatchWindow();
    rt.StepSeconds(2.0f);
    EventManager::OnGreenLightShow.Raise(3.0f);
    // Only a detection spends the shield; a whole red light passed standing still leaves it armed
    // for the next one.
    EXPECT_TRUE(controller->PlayerShieldEnable());

    // Caught moving, then still again before the protection runs out.
    player->SetMoving(true);
    OpenCatchWindow();
    rt.StepFrames(1);
    EXPECT_FALSE(controller->PlayerShieldEnable());
    // The player stops while the protection from the spent shield still runs. The 2 s that follow
    // reach well beyond its 0.5 s, so a tag held back until then would show.
    player->SetMoving(false);
    rt.StepSeconds(2.0f);
    EXPECT_FALSE(player->IsTagged);
    EXPECT_TRUE(player->IsAlive());
}

TEST_F(GreenLightField, TheShieldButtonArmsOnceAndDisappears) {
    Runner* player = AddRunner("Player", "Player");
    auto* panelObject = engine::GameObject::Create("PanelControl", root);
    auto* button = engine::GameObject::Create("ButtonShield", panelObject);
    auto* panel = panelObject->AddComponent<PanelControl>();
    panel->SetButtonShield(button);
    Build();
    controller->StartGame();

    // One click arms the shield, hides the button and plays a single click sound.
    panel->OnClickShield();
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(controller->PlayerShieldEnable());
    EXPECT_EQ(Count(SoundType::Button), 1);

    player->SetMoving(true);
    OpenCatchWindow();
    rt.StepFrames(1);
    ASSERT_FALSE(controller->PlayerShieldEnable());
    // Calls the handler directly, past the hidden button, to show that the limit of one shield
    // lies in the handler's logic and not just in the button being gone.
    panel->OnClickShield();
    EXPECT_FALSE(controller->PlayerShieldEnable()) << "one shield a game";
    // The player is still moving, so once the half second of protection from the first shield is
    // over it is caught like anyone else.
    rt.StepSeconds(1.0f);
    EXPECT_TRUE(player->IsTagged);
}

// ---- Results ----

TEST_F(GreenLightField, ThePlayerLosesTwoSecondsAfterBeingCaughtAndBotsPlayOnMeanwhile) {
    Runner* player = AddRunner("Player", "Player");
    Runner* bot = AddRunner("Bot");
    Build();
    controller->StartGame();
    player->SetMoving(true);
    OpenCatchWindow();
    rt.StepFrames(1);
    while (player->IsAlive()) rt.StepFrames(1);
    // The 2 s are measured from the fall and not from the tag, which comes about 0.1 s earlier;
    // that is why the loop above waits for IsAlive to turn false.
    const double caughtAt = engine::Time::TimeSinceStart();

    rt.StepSeconds(GreenLightRedLightController::kLoseDelay - 0.1f);
    EXPECT_EQ(loses, 0);
    EXPECT_FALSE(controller->IsGameOver());
    bot->FinishChallenge();  // bots may still cross in those 2 s
    EXPECT_TRUE(bot->IsSafe());

    while (loses == 0 && engine::Time::TimeSinceStart() - caughtAt < 3.0) rt.StepFrames(1);
    // The loop above gives up after 3 s, so a loss that does not come fails here and does not hang
    // the test.
    EXPECT_EQ(loses, 1);
    EXPECT_NEAR(engine::Time::TimeSinceStart() - caughtAt, GreenLightRedLightController::kLoseDelay,
                2 * kFrame);
    EXPECT_TRUE(bot->IsAlive()) << "a character across the line is safe at game over";
}

TEST_F(GreenLightField, TimeUpDuringTheTwoSecondsIsALossAtOnce) {
    Runner* player = AddRunner("Player", "Player");
    Build(1.0f);
    controller->StartGame();
    player->SetMoving(true);
    OpenCatchWindow();
    rt.StepFrames(1);
    ASSERT_TRUE(player->IsTagged);
    rt.StepSeconds(0.75f);  // the timer runs out about 0.6 s after the catch
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(wins, 0);
    // Runs past the moment when the 2 s delay after the fall would end, so a second loss from it
    // would be counted by now.
    rt.StepSeconds(3.0f);
    EXPECT_EQ(loses, 1) << "the delayed loss does not count again";
}

TEST_F(GreenLightField, TimeUpEliminatesEveryoneNotAcrossInOrderAndSparesTheSafe) {
    Runner* first = AddRunner("First");
    Runner* safe = AddRunner("Safe");
    Runner* player = AddRunner("Player", "Player");
    Runner* last = AddRunner("Last");
    Build(2.0f);
    controller->StartGame();
    safe->FinishChallenge();
    // Just past the 2 s timer: the loss is reported at once, while the falls still have to take
    // their turns.
    rt.StepSeconds(2.05f);
    EXPECT_EQ(loses, 1);
    rt.StepSeconds(1.0f);
    // The falls follow the order in which the characters were added, with the safe one left out.
    // Three of them take about 0.3 s, well inside the second waited above.
    EXPECT_EQ(eliminated, (std::vector<PlayerBase*>{first, player, last}));
    EXPECT_TRUE(safe->IsAlive());
    EXPECT_EQ(Count(SoundType::SFX_RG_Die), 3);
}

TEST_F(GreenLightField, CrossingWinsAndThenEveryBotStillOnTheFieldFallsOneAfterAnother) {
    Runner* player = AddRunner("Player", "Player");
    Runner* across = AddRunner("Across");
    Runner* a = AddRunner("A");
    Runner* b = AddRunner("B");
    Build();
    controller->StartGame();
    // Must come before the player's finish, which ends the game and condemns whoever is not across
    // by then.
    across->FinishChallenge();
    player->FinishChallenge();
    // No frame is stepped in between: the win is counted within the player's FinishChallenge call.
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(controller->IsGameOver());
    // The falls are due about 0.1 s and 0.2 s after the win, so 0.15 s lies between them and the
    // further 0.1 s, at 0.25 s, is past both.
    rt.StepSeconds(0.15f);
    EXPECT_EQ(eliminated, (std::vector<PlayerBase*>{a})) << "0.1 s apart";
    rt.StepSeconds(0.1f);
    EXPECT_EQ(eliminated, (std::vector<PlayerBase*>{a, b}));
    EXPECT_EQ(Count(SoundType::SFX_RG_Die), 2);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_TRUE(across->IsAlive());
    EXPECT_EQ(loses, 0);
}

TEST_F(GreenLightField, ACaughtCharacterCannotFinish) {
    Runner* player = AddRunner("Player", "Player");
    Build();
    controller->StartGame();
    player->SetMoving(true);
    OpenCatchWindow();
    rt.StepFrames(1);
    ASSERT_TRUE(player->IsTagged);
    // The player is tagged but has not fallen yet, so the refusal has to rest on the tag and not
    // on being dead.
    player->FinishChallenge();  // reached the line inside the 0.1 s before falling
    EXPECT_FALSE(player->IsSafe());
    EXPECT_EQ(wins, 0);
    // The fall after about 0.1 s and the 2 s delay put the loss near 2.1 s, inside this wait.
    rt.StepSeconds(3.0f);
    EXPECT_EQ(loses, 1);
}

}  // namespace
}  // namespace glrl_test
