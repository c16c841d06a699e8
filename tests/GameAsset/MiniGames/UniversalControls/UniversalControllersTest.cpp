/*
 * Checks how the third-person and top-down controllers turn states, steering, jumps and trigger
 * zones into movement, skin, dust and sound. The state tables call ChangeState directly with no
 * frame in between, so they see the effect of the change alone. The other tests drive the whole
 * path, from stick, key or jump event through the controller to the physics body, and step time
 * until the result shows. Many expected numbers follow from the fixture's move speed of 2 units a
 * second. Where the two controllers differ, as at a finish line, each has its own test.
 */
#include <cmath>
#include <vector>

#include "ControlsFixture.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace {

using engine::KeyCode;
using MiniGame::PlayerState;

// The root's position, which physics and steering move; the skin is a separate transform that
// turns by itself.
glm::vec3 Position(const PlayerBase* player) {
    return player->GetTransform().Position();
}

// ---- The state tables ----

TEST_F(ThirdPersonWorld, EachStateShowsItsSkinAndDust) {
    // The order matters, since each row starts from the state the last one left. The second RUN
    // puts back a running skin and dust, so the DIE and DANCE rows can show that they change
    // neither.
    struct Row {
        PlayerState state;
        CharacterState skin;  // what the skin shows afterwards
        bool dust;
    } rows[] = {
        {PlayerState::RUN, CharacterState::RUN, true},
        {PlayerState::IDLE, CharacterState::IDLE, false},
        {PlayerState::JUMPING, CharacterState::JUMP_NO_DELAY, false},
        {PlayerState::MAKE_POSE, CharacterState::MAKE_POSE, false},
        {PlayerState::RUN, CharacterState::RUN, true},
        // DIE and DANCE are only recorded: the skin and the dust stay as they were.
        {PlayerState::DIE, CharacterState::RUN, true},
        {PlayerState::DANCE, CharacterState::RUN, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(MiniGame::ToString(row.state));
        player->ChangeState(row.state);
        EXPECT_EQ(player->State(), row.state);
        EXPECT_EQ(Skin(), row.skin);
        EXPECT_EQ(dust->IsPlaying(), row.dust);
    }
    // The pose is picked when MAKE_POSE is entered, and the later rows leave it alone, so it can
    // still be read here.
    EXPECT_GE(player->Anim()->LastPose(), 1) << "the pose is one of 1 to 6";
    EXPECT_LE(player->Anim()->LastPose(), 6);
}

TEST_F(TopDownWorld, EachStateShowsItsSkinDustSoundAndStop) {
    std::vector<SoundType> played;
    std::vector<SoundType> looped;
    SoundManager::PlayAudio.Subscribe(this, [&](SoundType type) { played.push_back(type); });
    SoundManager::PlayAudioLoop.Subscribe(
        this, [&](SoundType type, const std::function<bool()>&) { looped.push_back(type); });
    // In this mode the run is carried by the body's velocity, so whether a state zeroes that
    // velocity decides if the chicken really stops.
    player->SetMoveByRigidbody(true);

    // Rows build on each other here as well. RUN comes back between the others to restore its skin
    // and dust and to ask for a new loop, which a repeated RUN would not do. DIE follows DANCE and
    // leaves the dancing skin in place.
    struct Row {
        PlayerState state;
        CharacterState skin;
        bool dust;
        bool stops;                    // the body's velocity is zeroed
        std::vector<SoundType> sound;  // one-shot sounds
        std::vector<SoundType> loop;
    } rows[] = {
        {PlayerState::RUN, CharacterState::RUN, true, false, {}, {SoundType::SFX_Running}},
        {PlayerState::JUMPING, CharacterState::IDLE, false, false, {}, {}},
        {PlayerState::RUN, CharacterState::RUN, true, false, {}, {SoundType::SFX_Running}},
        {PlayerState::IDLE, CharacterState::IDLE, false, true, {}, {}},
        {PlayerState::RUN, CharacterState::RUN, true, false, {}, {SoundType::SFX_Running}},
        {PlayerState::MAKE_POSE, CharacterState::RUN, true, false, {}, {}},  // only recorded
        {PlayerState::DANCE, CharacterState::DANCE, false, true, {}, {}},
        {PlayerState::DIE, CharacterState::DANCE, false, true, {SoundType::SFX_Fall}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(MiniGame::ToString(row.state));
        // Both logs are emptied so that a row is compared with its own sounds only.
        played.clear();
        looped.clear();
        // Set again for every row; otherwise the zero left by a stopping state would make the next
        // row look like a stop too.
        body->SetVelocity({1.0f, 0.0f, 1.0f});
        player->ChangeState(row.state);
        EXPECT_EQ(player->State(), row.state);
        EXPECT_EQ(Skin(), row.skin);
        EXPECT_EQ(dust->IsPlaying(), row.dust);
        // An exact zero is a fair test because no physics step runs between the state change and
        // this read.
        EXPECT_EQ(glm::length(body->Velocity()) == 0.0f, row.stops);
        EXPECT_EQ(played, row.sound);
        EXPECT_EQ(looped, row.loop);
    }
    SoundManager::PlayAudio.Unsubscribe(this);
    SoundManager::PlayAudioLoop.Unsubscribe(this);
}

TEST_F(TopDownWorld, TheRunningLoopLastsExactlyAsLongAsTheRun) {
    // Keeps the condition handed over with the loop request, so the test can ask it at will, as
    // whoever plays the loop would to know when to end it.
    std::function<bool()> stillRunning;
    SoundManager::PlayAudioLoop.Subscribe(
        this, [&](SoundType, const std::function<bool()>& condition) { stillRunning = condition; });
    player->ChangeState(PlayerState::RUN);
    // Calling an empty std::function throws, so the test ends here if no loop was asked for.
    ASSERT_TRUE(stillRunning);
    EXPECT_TRUE(stillRunning());
    player->ChangeState(PlayerState::RUN);  // the same state is ignored: no second loop asked
    player->ChangeState(PlayerState::JUMPING);
    // The same function object now answers differently, so it looks at the present state and not
    // at one copied when the loop began.
    EXPECT_FALSE(stillRunning());
    SoundManager::PlayAudioLoop.Unsubscribe(this);
}

// ---- Releasing the stick ----

TEST_F(ThirdPersonWorld, ReleasingTheStickIdlesBeforeTheStartAndPosesAfterIt) {
    // The panel's keys would start the game; with it off, the keys only steer.
    panel->SetEnabled(false);
    engine::Input::InjectKey(KeyCode::W, true);
    rt.StepSeconds(0.3f);
    ASSERT_FALSE(game->IsGameStart());
    ASSERT_EQ(player->State(), PlayerState::RUN);
    engine::Input::InjectKey(KeyCode::W, false);
    // Time for the release to be noticed. The game has not started, so the chicken just stands.
    rt.StepSeconds(0.1f);
    EXPECT_EQ(player->State(), PlayerState::IDLE);
    EXPECT_EQ(Skin(), CharacterState::IDLE);
    EXPECT_FALSE(player->IsMoving());

    panel->SetEnabled(true);
    // With the panel on again this press starts the game, which is what changes the outcome of the
    // next release from IDLE to MAKE_POSE.
    PressStick({0, 1});
    ASSERT_TRUE(game->IsGameStart());
    rt.StepSeconds(0.3f);
    EXPECT_EQ(player->State(), PlayerState::RUN);
    ReleaseStick();
    rt.StepSeconds(0.1f);
    EXPECT_EQ(player->State(), PlayerState::MAKE_POSE);
    EXPECT_EQ(Skin(), CharacterState::MAKE_POSE);
}

// ---- Steering ----

TEST_F(ThirdPersonWorld, TheStickSteersAlongTheCameraHeadingAndOnlyTheSkinTurns) {
    // Turn the camera to look along +x: "up" on the stick is then +x in the world.
    cameraObject->GetTransform().SetLocalPosition({-5.0f, 3.0f, 0.0f});
    // Turned after the move, so that it faces the chicken from -x. The root is unturned, so the
    // camera's local offset is also its offset in the world.
    cameraObject->GetTransform().LookAt(Position(player));
    const glm::vec3 start = Position(player);
    PressStick({0, 1});
    rt.StepSeconds(1.0f);
    const glm::vec3 moved = Position(player) - start;
    EXPECT_NEAR(moved.x, 2.0f, 0.1f) << "2 units a second along the camera's heading";
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);
    EXPECT_NEAR(glm::dot(player->Anim()->GetTransform().Forward(), glm::vec3(1, 0, 0)), 1.0f, 0.01f)
        << "the skin faces the run";
    // The camera is a child of the root. If the root turned with the run, the heading would turn
    // too, and a stick held still would steer in a curve.
    EXPECT_NEAR(glm::dot(player->GetTransform().Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f)
        << "the root does not turn";

    // A half tilt runs at half speed.
    engine::UI::MoveTo(StickAt({0, 0.5f}));
    // The finger is still down, now 100 pixels from the centre. This frame lets the new tilt take
    // effect before the starting point is read, so a second at half speed covers 1 unit.
    rt.StepFrames(1);
    const glm::vec3 half = Position(player);
    rt.StepSeconds(1.0f);
    EXPECT_NEAR(Position(player).x - half.x, 1.0f, 0.1f);
}

// The table feeds MoveDirection with plain vectors, then one run checks that the controller uses
// it with the real camera. The level part of the forward vector gives the heading whatever its
// length: in the unturned case it is 0.7071 long, yet a full tilt still gives a length of 1.
// Looking straight down it has no level part, and the camera's up vector, the top of the screen,
// stands in for it.
TEST_F(TopDownWorld, TheStickIsTurnedByTheCameraHeading) {
    struct Case {
        const char* name;
        glm::vec3 cameraForward;
        glm::vec3 cameraUp;
        glm::vec2 input;
        glm::vec3 expected;
    } cases[] = {
        {"unturned", {0, -0.7071f, 0.7071f}, {0, 0.7071f, 0.7071f}, {0, 1}, {0, 0, 1}},
        {"turned 30 degrees right", {0.5f, -1.0f, 0.866f}, {0, 1, 0}, {0, 1}, {0.5f, 0, 0.866f}},
        // The stick follows the screen both ways: a camera turned left turns it left.
        {"turned 30 degrees left", {-0.5f, -1.0f, 0.866f}, {0, 1, 0}, {0, 1}, {-0.5f, 0, 0.866f}},
        {"turned 30 right, stick right", {0.5f, -1.0f, 0.866f}, {0, 1, 0}, {1, 0}, {0.866f, 0, -0.5f}},
        {"straight down, screen top to +x", {0, -1, 0}, {1, 0, 0}, {0, 1}, {1, 0, 0}},
        {"half tilt keeps its length",
         {0, -0.7071f, 0.7071f},
         {0, 0.7071f, 0.7071f},
         {0.5f, 0},
         {0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 d =
            UniversalTopDownPlayerController::MoveDirection(c.input, c.cameraForward, c.cameraUp);
        EXPECT_NEAR(d.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(d.y, 0.0f, 1e-6f);
        EXPECT_NEAR(d.z, c.expected.z, 1e-3f);
    }

    // And the chicken runs that way under a camera turned 30 degrees right.
    cameraObject->GetTransform().SetParent(nullptr);
    // Taken off the chicken first so the camera stays put during the run. It stands 10 units back
    // along a 30 degree heading, as sin 30 is 0.5 and cos 30 is 0.866. The expected move in one
    // second is therefore 2 x 0.5 = 1 along x and 2 x 0.866 = 1.732 along z.
    cameraObject->GetTransform().SetPosition({-5.0f, 10.0f, -8.66f});
    cameraObject->GetTransform().SetRotation(engine::Transform::Euler({50.0f, 30.0f, 0.0f}));
    const glm::vec3 start = Position(player);
    PressStick({0, 1});
    rt.StepSeconds(1.0f);
    const glm::vec3 moved = Position(player) - start;
    EXPECT_NEAR(moved.x, 1.0f, 0.1f);
    EXPECT_NEAR(moved.z, 1.732f, 0.1f);
}

TEST_F(TopDownWorld, KeyboardSteeringEqualsJoystickSteering) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        glm::vec2 stick;  // the full tilt the keys stand for
    } cases[] = {
        {"W", {KeyCode::W}, {0, 1}},
        {"left arrow", {KeyCode::Left}, {-1, 0}},
        {"W and D", {KeyCode::W, KeyCode::D}, {0.7071f, 0.7071f}},
        {"down and right arrows", {KeyCode::Down, KeyCode::Right}, {0.7071f, -0.7071f}},
    };
    // Each is measured over the same half second once the stick (pressed, then tilted) or
    // the keys are in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressStick(c.stick);
        // Read afresh for every run, since the chicken is never put back and only the distances
        // are compared.
        glm::vec3 start = Position(player);
        rt.StepSeconds(0.5f);
        const glm::vec3 byStick = Position(player) - start;
        ReleaseStick();
        // A pause that lets the stick's run end before the keys take over, so neither measurement
        // contains the other's movement.
        rt.StepSeconds(0.2f);

        for (KeyCode key : c.keys) engine::Input::InjectKey(key, true);
        rt.StepFrames(1);
        start = Position(player);
        rt.StepSeconds(0.5f);
        const glm::vec3 byKeys = Position(player) - start;
        for (KeyCode key : c.keys) engine::Input::InjectKey(key, false);
        rt.StepSeconds(0.2f);

        // Half a second at speed 2 is about 1 unit. Without this check, two runs that did not move
        // at all would count as equal. The diagonal cases also need the keys' direction cut to
        // length 1, or W and D together would run about 1.41 times as fast as the stick.
        EXPECT_GT(glm::length(byStick), 0.9f);
        EXPECT_NEAR(byKeys.x, byStick.x, 1e-3f);
        EXPECT_NEAR(byKeys.z, byStick.z, 1e-3f);
    }
}

// ---- Jumps and landings ----

TEST_F(TopDownWorld, AJumpWhileRunningShowsIdleUntilTheLandingThenRunsAgain) {
    PressStick({0, 1});
    rt.StepSeconds(0.3f);
    ASSERT_EQ(player->State(), PlayerState::RUN);
    panel->OnClickJump();
    // Checked with no frame stepped: the jump event and the state change happen within the click
    // itself.
    EXPECT_EQ(player->State(), PlayerState::JUMPING);
    EXPECT_EQ(Skin(), CharacterState::IDLE);
    rt.StepSeconds(0.3f);
    // Makes sure that the next check is made in the air; on the ground a held stick would rightly
    // show RUN.
    ASSERT_FALSE(player->IsOnGround);
    EXPECT_EQ(player->State(), PlayerState::JUMPING) << "running on in the air keeps the jump";
    // Long enough to land. The stick was never released, so the landing goes back to RUN and not
    // to a stand.
    rt.StepSeconds(1.0f);
    EXPECT_TRUE(player->IsOnGround);
    EXPECT_EQ(player->State(), PlayerState::RUN);
    EXPECT_EQ(Skin(), CharacterState::RUN);
}

TEST_F(TopDownWorld, MovingByRigidBodyKeepsTheJumpAndGravity) {
    player->SetMoveByRigidbody(true);
    PressStick({1, 0});
    rt.StepSeconds(0.3f);
    // Measured while running on the floor, as the height that both the rise and the return are
    // compared with.
    const float ground = Position(player).y;
    panel->OnClickJump();
    rt.StepSeconds(0.2f);
    EXPECT_GT(Position(player).y, ground + 0.3f) << "the run does not cancel the jump";
    // Steering must keep setting the level speed of 2 in the air while it leaves the vertical
    // speed to the jump and to gravity.
    EXPECT_GT(body->Velocity().x, 1.9f);
    rt.StepSeconds(1.0f);
    EXPECT_NEAR(Position(player).y, ground, 0.05f) << "and the chicken comes down again";
}

TEST_F(ThirdPersonWorld, ALandingBringsBackTheRunOrTheStand) {
    PressStick({0, 1});
    rt.StepSeconds(0.3f);
    panel->OnClickJump();
    EXPECT_EQ(player->State(), PlayerState::JUMPING);
    EXPECT_EQ(Skin(), CharacterState::JUMP_NO_DELAY);
    // The stick is held all through this jump, so the landing resumes the run; the second jump is
    // made with it released.
    rt.StepSeconds(1.2f);
    EXPECT_EQ(player->State(), PlayerState::RUN);
    EXPECT_EQ(Skin(), CharacterState::RUN);

    ReleaseStick();
    rt.StepSeconds(0.1f);
    panel->OnClickJump();
    rt.StepSeconds(1.2f);
    EXPECT_EQ(player->State(), PlayerState::MAKE_POSE) << "standing still in a started game";
}

TEST_F(ThirdPersonWorld, OnlyEnabledChickensJumpAndEachControllerHasItsOwnEvent) {
    const float ground = Position(player).y;
    // Each controller class has its own static JumpEvent. If they shared one, a button for one
    // scheme would also move the chickens of the other.
    UniversalTopDownPlayerController::JumpEvent.Raise();
    rt.StepSeconds(0.2f);
    EXPECT_NEAR(Position(player).y, ground, 0.02f) << "the top-down event is not this controller's";

    player->SetEnabled(false);
    // Raised directly and not through the panel, so it is the disabled controller that has to
    // ignore it.
    Universal3rdPersonPlayerController::JumpEvent.Raise();
    rt.StepSeconds(0.2f);
    EXPECT_NEAR(Position(player).y, ground, 0.02f) << "a disabled chicken ignores the jump button";

    player->SetEnabled(true);
    Universal3rdPersonPlayerController::JumpCustomForceEvent.Raise(6.0f);
    // One frame is enough for the jump to reach the body. The bound is 5 and not 6 because gravity
    // may already have taken a little of the speed.
    rt.StepFrames(1);
    EXPECT_GT(body->Velocity().y, 5.0f);
}

// ---- Finish, restriction and elimination ----

engine::GameObject* CreateZone(const char* tag, glm::vec3 at) {
    // A trigger 4 wide, 4 high and 1 deep whose tag tells the controller what it means. Placed at
    // z = 1.5 it spans z from 1 to 2, so a chicken running from z = 0 at speed 2 gets there in
    // about half a second, well within the one second the tests step.
    auto* zone = engine::GameObject::Create(tag);
    zone->SetTag(tag);
    zone->GetTransform().SetPosition(at);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize({4.0f, 4.0f, 1.0f});
    box->SetIsTrigger(true);
    return zone;
}

// The top-down controller settles the game itself: touching the line makes the player safe, ends
// the game and raises the win once, although the stick is still held.
TEST_F(TopDownWorld, AFinishLineWinsAtOnceAndDances) {
    int wins = 0;
    MiniGame::EventManager::OnGameWin.Subscribe(this, [&] { ++wins; });
    CreateZone("Finish Line", {0.0f, 1.0f, 1.5f});
    PressStick({0, 1});
    rt.StepSeconds(1.0f);
    EXPECT_TRUE(player->IsSafe());
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(player->State(), PlayerState::DANCE);
    EXPECT_EQ(Skin(), CharacterState::DANCE);
    MiniGame::EventManager::OnGameWin.Unsubscribe(this);
}

TEST_F(ThirdPersonWorld, AFinishLineOnlyRaisesTheFinishEventAndDances) {
    std::vector<PlayerBase*> finished;
    MiniGame::EventManager::OnPlayerFinishChallenge.Subscribe(this,
                                                              [&](PlayerBase* p) { finished.push_back(p); });
    CreateZone("Finish Line", {0.0f, 1.0f, 1.5f});
    PressStick({0, 1});
    rt.StepSeconds(1.0f);
    // The size is asserted before the first element is read, and it also shows that a run on into
    // the zone does not report the finish twice.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], player);
    EXPECT_FALSE(game->IsGameOver()) << "the game's own rules decide the win";
    EXPECT_EQ(Skin(), CharacterState::DANCE);
    MiniGame::EventManager::OnPlayerFinishChallenge.Unsubscribe(this);
}

TEST_F(TopDownWorld, ARestrictingZoneStopsTheChickenAndShowsTheFall) {
    player->SetMoveByRigidbody(true);
    CreateZone("Restrict Movement", {0.0f, 1.0f, 1.5f});
    PressStick({0, 1});
    rt.StepSeconds(1.0f);
    EXPECT_EQ(Skin(), CharacterState::FALL);
    // Switching the component off is what ends the steering, since the stick is still pressed at
    // this point.
    EXPECT_FALSE(player->Enabled());
    // Read after the stop. With the stick held, another half second of steering would carry the
    // chicken about 1 unit, far beyond the tolerance.
    const float z = Position(player).z;
    rt.StepSeconds(0.5f);
    EXPECT_NEAR(Position(player).z, z, 0.01f) << "no more steering";
}

TEST_F(TopDownWorld, EliminationStopsTheRunAndALandingAfterwardsDoesNotStandItUp) {
    std::vector<SoundType> played;
    SoundManager::PlayAudio.Subscribe(this, [&](SoundType type) { played.push_back(type); });
    PressStick({0, 1});
    rt.StepSeconds(0.3f);
    ASSERT_TRUE(dust->IsPlaying());
    played.clear();  // the game's start sound
    // Called in the middle of a run with the stick still down, so the held input must not bring
    // the run back either.
    player->Eliminate();
    EXPECT_EQ(player->State(), PlayerState::DIE);
    EXPECT_FALSE(dust->IsPlaying());
    EXPECT_EQ(played, std::vector<SoundType>{SoundType::SFX_Fall});
    // Drop it on the floor again: the landing rule must leave the dead chicken alone.
    player->GetTransform().SetPosition({0.0f, 2.5f, 0.0f});
    // Time to fall from 2.5 and land, the moment at which a living chicken would be put back to
    // running or standing.
    rt.StepSeconds(1.5f);
    EXPECT_EQ(player->State(), PlayerState::DIE);
    EXPECT_NE(Skin(), CharacterState::IDLE);
    SoundManager::PlayAudio.Unsubscribe(this);
}

// The state table above shows that changing to DIE leaves this controller's skin alone, so the
// death on the skin has to come from the rest of the elimination.
TEST_F(ThirdPersonWorld, EliminationShowsDeathOnTheSkin) {
    player->Eliminate();
    EXPECT_EQ(Skin(), CharacterState::DIE);
}

}  // namespace
