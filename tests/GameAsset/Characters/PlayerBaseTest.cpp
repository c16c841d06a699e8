/*
 * Exercises the character base class in a small physics world: ground contact, jumping with its
 * cooldown, restricting zones, moving and turning, skins, and the final states. Most tests create
 * a floor and a character, step the runtime until physics has settled, call the moves directly and
 * then look at the body, the transform or the skin. Ground contact and cooldown together decide
 * whether a jump is taken, so several tests set IsOnGround by hand to look at one of them alone.
 * Sounds and results arrive through static events, which each test has to unsubscribe from.
 */
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "CharacterTestKit.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace {

using MiniGame::EventManager;

// The heading in degrees about the vertical axis: 0 faces +z and 90 faces +x.
float Yaw(const engine::Transform& t) {
    return engine::Transform::ToEuler(t.Rotation()).y;
}

// ---- Ground contact ----

TEST_F(CharacterWorld, LandingCountsAsGroundOnlyOnGroundOrWalkableSurfaces) {
    struct Case {
        const char* floorTag;
        bool onGround;
    } cases[] = {{"Ground", true}, {"Walkable", true}, {"Non Walkable", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floorTag);
        engine::GameObject* floor = CreateFloor(c.floorTag);
        TestCharacter* character = CreateCharacter("Other Player", 2.0f);
        EXPECT_FALSE(character->IsOnGround);
        rt.StepSeconds(2.0f);
        EXPECT_NEAR(character->GetTransform().Position().y, 1.0f, 0.05f) << "rests on the floor either way";
        EXPECT_EQ(character->IsOnGround, c.onGround);
        // Both objects go and a frame runs before the next case, so a character never lands on the
        // floor of the case before.
        engine::GameObject::Destroy(character->GetGameObject());
        engine::GameObject::Destroy(floor);
        rt.StepFrames(1);
    }
}

TEST_F(CharacterWorld, LeavingTheGroundClearsIsOnGround) {
    engine::GameObject* floor = CreateFloor();
    TestCharacter* character = CreateCharacter();
    rt.StepSeconds(1.0f);
    ASSERT_TRUE(character->IsOnGround);
    // Removing the floor ends the contact without a jump, so the flag can only be cleared by the
    // loss of contact itself.
    floor->SetActive(false);  // the floor vanishes under the character
    rt.StepSeconds(0.2f);
    EXPECT_FALSE(character->IsOnGround);
    EXPECT_LT(character->GetTransform().Position().y, 0.95f) << "it falls";
}

// ---- Jumping ----

TEST_F(CharacterWorld, JumpPushesUpOnceAndAgainOnlyAfterLandingAndTheCooldown) {
    CreateFloor();
    TestCharacter* character = CreateCharacter();
    auto* body = character->GetComponent<engine::Rigidbody>();
    rt.StepSeconds(1.0f);
    ASSERT_TRUE(character->IsOnGround);

    // The first call clears IsOnGround and starts the cooldown, so the second is refused. One
    // default impulse of 4 on mass 1 gives a speed just under 4 after a frame of gravity; two
    // would give nearly 8.
    character->Jump();
    character->Jump();  // pressed twice at once
    EXPECT_EQ(character->Jumps, 1);
    EXPECT_FALSE(character->IsOnGround);
    rt.StepFrames(1);
    EXPECT_GT(body->Velocity().y, 3.0f) << "an impulse of 4 on a body of mass 1";
    EXPECT_LT(body->Velocity().y, 4.01f) << "one impulse, not two";
    EXPECT_FALSE(character->IsOnGround) << "the contact of the take-off is not checked again at once";

    // 0.35 seconds is past the 0.3 second cooldown, so being in the air is the only thing left
    // that can refuse the next jump. The height check makes sure the character has not landed
    // already.
    rt.StepSeconds(0.35f);  // cooldown over, but airborne
    ASSERT_GT(character->GetTransform().Position().y, 1.2f);
    character->Jump();
    EXPECT_EQ(character->Jumps, 1) << "no jump in the air";

    rt.StepSeconds(1.5f);
    ASSERT_TRUE(character->IsOnGround);
    character->Jump(6.0f);
    EXPECT_EQ(character->Jumps, 2);
    rt.StepFrames(1);
    // The default force of 4 could not reach this speed, so the argument must have been used.
    EXPECT_GT(body->Velocity().y, 5.0f) << "the given force is used";
}

TEST_F(CharacterWorld, JumpCooldownIsThreeTenthsOfASecondOfGameTime) {
    // A jump with no force leaves the character standing: the lasting contact gives the
    // ground back after the 0.25 s check cooldown, and the 0.3 s jump cooldown is all
    // that stops the next jump.
    CreateFloor();
    TestCharacter* character = CreateCharacter();
    rt.StepSeconds(1.0f);
    character->Jump(0.0f);
    ASSERT_EQ(character->Jumps, 1);
    EXPECT_FALSE(character->IsOnGround);

    // The small step of 0.01 lets the test stop between the two limits. After 0.1 s neither is
    // over; after 0.27 s the ground check is back but the jump cooldown is not; after 0.32 s both
    // have passed and the jump is taken.
    rt.StepSeconds(0.1f, 0.01f);
    EXPECT_FALSE(character->IsOnGround) << "lasting contacts are not checked during the first 0.25 s";
    rt.StepSeconds(0.17f, 0.01f);
    ASSERT_TRUE(character->IsOnGround) << "the lasting contact counts again after 0.25 s";
    character->Jump(0.0f);
    EXPECT_EQ(character->Jumps, 1) << "still cooling down";

    rt.StepSeconds(0.05f, 0.01f);
    character->Jump(0.0f);
    EXPECT_EQ(character->Jumps, 2);
}

TEST_F(CharacterWorld, JumpCooldownStopsWithGameTime) {
    CreateFloor();
    TestCharacter* character = CreateCharacter();
    rt.StepSeconds(1.0f);
    character->Jump(0.0f);
    engine::Time::SetTimeScale(0.0f);
    rt.StepSeconds(1.0f, 0.01f);
    // Set by hand because the ground check waits on a cooldown too. With the flag forced on, only
    // the jump cooldown can refuse the call.
    character->IsOnGround = true;
    character->Jump(0.0f);
    EXPECT_EQ(character->Jumps, 1) << "paused game time does not end the cooldown";
    // The time scale is global, so it has to be put back to 1, both for the rest of this test and
    // for those that follow.
    engine::Time::SetTimeScale(1.0f);
    rt.StepSeconds(0.32f, 0.01f);
    character->IsOnGround = true;
    character->Jump(0.0f);
    EXPECT_EQ(character->Jumps, 2);
}

TEST_F(CharacterWorld, OnlyThePlayersJumpMakesTheJumpSound) {
    struct Case {
        const char* tag;
        int sounds;
    } cases[] = {{"Player", 1}, {"Other Player", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        int jumpSounds = 0;
        // The event is static and the handler refers to a local counter. The counter's address is
        // the key for unsubscribing, which has to happen before the loop body ends and the counter
        // goes away.
        SoundManager::PlayAudio.Subscribe(&jumpSounds, [&](SoundType type) {
            if (type == SoundType::SFX_Jump) ++jumpSounds;
        });
        TestCharacter* character = CreateCharacter(c.tag);
        // No floor is needed: the flag alone lets the jump through, so only the tag differs
        // between the cases.
        character->IsOnGround = true;
        character->Jump();
        SoundManager::PlayAudio.Unsubscribe(&jumpSounds);
        EXPECT_EQ(character->Jumps, 1);
        EXPECT_EQ(jumpSounds, c.sounds);
        engine::GameObject::Destroy(character->GetGameObject());
        rt.StepFrames(1);
    }
}

// ---- Restricting zones ----

TEST_F(CharacterWorld, RestrictingZoneStopsMovingAndJumpingAndKeepsTheComponentOff) {
    CreateFloor();
    TestCharacter* character = CreateCharacter();
    rt.StepSeconds(1.0f);
    ASSERT_TRUE(character->IsOnGround);

    auto* zone = engine::GameObject::Create("Zone");
    zone->SetTag("Restrict Movement");
    zone->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // The box reaches from y = -0.5 to 2.5 around the spot where the character stands, so they
    // overlap as soon as physics runs; the frames give the trigger time to report.
    trigger->SetSize({3.0f, 3.0f, 3.0f});
    rt.StepFrames(3);
    ASSERT_TRUE(character->IsRestrictMovement());
    EXPECT_FALSE(character->Enabled());

    const glm::vec3 before = character->GetTransform().Position();
    // A direct call still enters a component that is switched off, so Move and Jump have to refuse
    // by themselves.
    character->Move({1.0f, 0.0f});
    character->Jump();
    rt.StepFrames(5);
    EXPECT_EQ(character->Jumps, 0);
    EXPECT_FALSE(character->IsMoving());
    EXPECT_NEAR(glm::length(character->GetTransform().Position() - before), 0.0f, 0.01f);

    // The zone is taken away while inactive and comes back 50 units off, so the overlap ends
    // without the character having to move. The restriction flag and the enabled state are
    // separate: leaving clears only the flag, and something else has to enable the component
    // again.
    zone->SetActive(false);
    zone->GetTransform().SetPosition({50.0f, 1.0f, 0.0f});
    zone->SetActive(true);
    rt.StepFrames(3);
    EXPECT_FALSE(character->IsRestrictMovement()) << "leaving the zone lifts the restriction";
    EXPECT_FALSE(character->Enabled()) << "but the character stays stopped";
}

TEST_F(CharacterWorld, OtherTriggersDoNotRestrict) {
    TestCharacter* character = CreateCharacter();
    auto* zone = engine::GameObject::Create("Goal");
    zone->SetTag("Finish Line");
    // Placed right on the character so that they surely overlap. The trigger differs from a
    // restricting zone by its tag, which is what has to decide.
    zone->GetTransform().SetPosition(character->GetTransform().Position());
    zone->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    rt.StepFrames(3);
    EXPECT_FALSE(character->IsRestrictMovement());
    EXPECT_TRUE(character->Enabled());
}

// ---- Moving and turning ----

TEST_F(CharacterWorld, MoveByRigidbodySetsAFlatVelocityOfNormalisedInputTimesSpeed) {
    TestCharacter* character = CreateCharacter("Other Player", 0.5f, true);
    auto* body = character->GetComponent<engine::Rigidbody>();
    body->SetVelocity({0.0f, -3.0f, 0.0f});
    // The input has length 5 and is normalised to (0.6, 0.8), then multiplied by the speed 5,
    // giving 3 and 4. The stick's y becomes the world's z.
    character->Move({3.0f, 4.0f}, 5.0f);
    EXPECT_TRUE(character->IsMoving());
    const glm::vec3 v = body->Velocity();
    EXPECT_NEAR(v.x, 3.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f) << "the vertical velocity is cleared too";
    EXPECT_NEAR(v.z, 4.0f, 1e-4f);

    character->Move({0.3f, 0.0f});  // the default speed, whatever the stick's length
    // (0.3, 0) is normalised to length 1 before the default speed of 2 is applied, so a slight
    // tilt moves as fast as a full one.
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f);

    // A zero vector cannot be normalised, so this input needs its own path; the velocity has to
    // come out as zero, not as NaN.
    character->Move({0.0f, 0.0f});
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-5f) << "no input: standing still";

    character->Move({1.0f, 0.0f});
    character->StopMove();
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-5f);

    // The turn is the body's turn too: the next physics step keeps it.
    for (int i = 0; i < 30; ++i) character->Move({1.0f, 0.0f});
    rt.StepFrames(3);
    EXPECT_NEAR(Yaw(character->GetTransform()), 90.0f, 0.5f);
}

TEST_F(CharacterWorld, MoveByPositionShiftsAlongTheCharactersForwardEachStep) {
    auto* object = engine::GameObject::Create("Walker");
    auto* character = object->AddComponent<TestCharacter>();  // no rigid body
    // Without a body the step follows the character's forward, not the input. Facing +x beforehand
    // makes the two agree, so the whole shift of 2 * 0.02 = 0.04 falls on x.
    object->GetTransform().SetRotation(PlayerBase::LookRotation({1.0f, 0.0f, 0.0f}));
    character->Move({1.0f, 0.0f}, 2.0f);
    const glm::vec3 p = object->GetTransform().Position();
    EXPECT_NEAR(p.x, 2.0f * engine::Time::FixedDeltaTime(), 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
}

TEST_F(CharacterWorld, SmoothRotateBlendsATenthPerStepThenSnapsOntoTheTarget) {
    auto* object = engine::GameObject::Create("Turner");
    auto* character = object->AddComponent<TestCharacter>();
    engine::Transform& t = object->GetTransform();
    const glm::quat target = PlayerBase::LookRotation({1.0f, 0.0f, 0.0f});

    character->SmoothRotate({1.0f, 0.0f, 0.0f});
    // One step mixes 0.8 of the current rotation with 0.2 of the target and normalises the result.
    // From a standstill towards 90 degrees that turns the character by about 17 degrees.
    const glm::quat expected = glm::normalize(glm::quat(1, 0, 0, 0) * 0.8f + target * 0.2f);
    EXPECT_NEAR(glm::dot(t.Rotation(), expected), 1.0f, 1e-5f) << "blend factor 10 × 0.02";

    for (int i = 0; i < 30; ++i) character->SmoothRotate({1.0f, 0.0f, 0.0f});
    // Compared exactly, because blending alone only creeps closer to the target; the final snap is
    // what makes the values equal.
    EXPECT_EQ(t.Rotation().y, target.y) << "snapped exactly once within 0.1";
    EXPECT_NEAR(Yaw(t), 90.0f, 1e-3f);

    // A zero input turns the character back to face world forward (+z).
    for (int i = 0; i < 30; ++i) character->Move({0.0f, 0.0f});
    EXPECT_NEAR(glm::dot(t.Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
}

TEST_F(CharacterWorld, MoveOnTheGroundShowsRunningOnTheSkin) {
    // Comes before the character, which otherwise would have no skin and so no animation
    // controller to look at.
    CreateDataManager();
    CreateFloor();
    TestCharacter* character = CreateCharacter();
    ASSERT_NE(character->Anim(), nullptr);
    // The character was created with its feet at 0.5 and no frame has run, so it is not on the
    // ground yet and moving must not start the running animation.
    character->Move({0.0f, 1.0f});
    EXPECT_EQ(character->Anim()->CurrentState(), CharacterState::IDLE) << "still in the air";
    rt.StepSeconds(1.0f);
    character->Move({0.0f, 1.0f});
    EXPECT_EQ(character->Anim()->CurrentState(), CharacterState::RUN);
    character->IsOnGround = true;
    character->Jump();
    EXPECT_EQ(character->Anim()->CurrentState(), CharacterState::JUMP_NO_DELAY);
}

// ---- Skins ----

TEST_F(CharacterWorld, PlayerWearsTheSavedSkinAndBotsDrawFromTheCatalog) {
    CreateDataManager();
    TestCharacter* player = CreateCharacter("Player");
    ASSERT_NE(player->Anim(), nullptr);
    EXPECT_EQ(player->Anim()->GetGameObject()->Name(), "Skin 7");
    EXPECT_EQ(player->Anim()->GetGameObject()->Parent(), player->GetGameObject());

    std::set<std::string> botSkins;
    // The draw is random, so many bots are needed before all three names can be expected. If the
    // draws are even, a given skin is missed in all 40 with a chance of (2/3)^40, about one in
    // eleven million.
    for (int i = 0; i < 40; ++i) {
        TestCharacter* bot = CreateCharacter("Other Player");
        ASSERT_NE(bot->Anim(), nullptr);
        botSkins.insert(bot->Anim()->GetGameObject()->Name());
    }
    EXPECT_EQ(botSkins, (std::set<std::string>{"Skin 3", "Skin 7", "Skin 11"})) << "drawn for each bot";
}

TEST_F(CharacterWorld, CharactersBuiltInsideATemplateGetALiveSkin) {
    // The way a mini-game ships its characters: inside its own template, awoken after the build.
    CreateDataManager();
    engine::Templates::Register("CharTest_MiniGame", [](engine::GameObject& root) {
        auto* object = engine::GameObject::Create("Bot", &root);
        // The tag is set before the character is added, as it selects between the saved skin and a
        // drawn one.
        object->SetTag("Other Player");
        object->AddComponent<engine::Rigidbody>();
        object->AddComponent<engine::CapsuleCollider>();
        object->AddComponent<TestCharacter>();
    });
    engine::GameObject* game = engine::Templates::Instantiate("CharTest_MiniGame");
    ASSERT_NE(game, nullptr);
    auto* bot = game->GetComponentInChildren<TestCharacter>();
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(bot->Anim(), nullptr);
    // The skin is created while the template is still being built. Being awake and holding its
    // animator shows that it was started along with the rest and not left behind half set up.
    EXPECT_TRUE(bot->Anim()->IsAwake());
    EXPECT_NE(bot->Anim()->Anim(), nullptr) << "the skin found its animator";
    rt.StepFrames(2);
    bot->Anim()->ChangeCharacterState(CharacterState::RUN);
    EXPECT_EQ(bot->Anim()->Anim()->GetInteger("State"), 1);
}

TEST_F(CharacterWorld, MissingSkinsAreLoggedAndTheCharacterStillPlays) {
    // Created before the character, because the warning about the missing catalog is logged while
    // the character starts.
    engine::LogCapture log;
    TestCharacter* bare = CreateCharacter();  // no data manager, no catalog
    EXPECT_EQ(bare->Anim(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no skin catalog"));

    // A template that builds an object without an animation controller. Loading it has to log an
    // error that names the template and leave the character without a skin.
    engine::Templates::Register("CharTest_NoAnim", [](engine::GameObject&) {});
    bare->LoadSkin(SkinInfo(40, "Broken", "CharTest_NoAnim", 0, true));
    EXPECT_EQ(bare->Anim(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CharTest_NoAnim"));

    // Moving and jumping without a skin is fine.
    bare->IsOnGround = true;
    bare->Move({1.0f, 0.0f});
    bare->Jump();
    EXPECT_EQ(bare->Jumps, 1);
}

TEST_F(CharacterWorld, LoadSkinReplacesTheSkinWorn) {
    CreateDataManager();
    TestCharacter* player = CreateCharacter("Player");
    // Kept only to compare addresses; the skin it belongs to is replaced by the next call and must
    // not be used after that.
    CharacterAnimController* first = player->Anim();
    player->LoadSkin(SkinInfo(11, "Skin", SkinTemplate(11), 0, true));
    ASSERT_NE(player->Anim(), first);
    EXPECT_EQ(player->Anim()->GetGameObject()->Name(), "Skin 11");
    // The old skin may still be attached right after the swap. After one frame a single controller
    // has to be left under the player.
    rt.StepFrames(1);
    EXPECT_EQ(player->GetGameObject()->GetComponentsInChildren<CharacterAnimController>().size(), 1u);
}

// ---- Final states ----

TEST_F(CharacterWorld, FinalStatesCannotTurnIntoEachOther) {
    int eliminations = 0;
    int finishes = 0;
    EventManager::OnPlayerEliminate.Subscribe(&eliminations, [&](PlayerBase*) { ++eliminations; });
    EventManager::OnPlayerFinishChallenge.Subscribe(&finishes, [&](PlayerBase*) { ++finishes; });

    TestCharacter* finished = CreateCharacter();
    // Finishing makes the character safe, and the elimination that follows has no effect: it stays
    // alive and sends no event.
    finished->FinishChallenge();
    finished->Eliminate();
    EXPECT_TRUE(finished->IsSafe());
    EXPECT_TRUE(finished->IsAlive());

    TestCharacter* tagged = CreateCharacter();
    // Being tagged blocks finishing but not elimination. The second Eliminate is ignored, and so
    // is finishing once the character is out.
    tagged->IsTagged = true;
    tagged->FinishChallenge();
    EXPECT_FALSE(tagged->IsSafe());
    EXPECT_TRUE(tagged->Enabled());
    tagged->Eliminate();
    tagged->Eliminate();
    EXPECT_FALSE(tagged->IsAlive());
    EXPECT_FALSE(tagged->Enabled());
    tagged->FinishChallenge();
    EXPECT_FALSE(tagged->IsSafe());

    // Both events are static and their handlers refer to local counters, so they are removed
    // before the test returns.
    EventManager::OnPlayerEliminate.Unsubscribe(&eliminations);
    EventManager::OnPlayerFinishChallenge.Unsubscribe(&finishes);
    EXPECT_EQ(finishes, 1) << "only the first character finished";
    EXPECT_EQ(eliminations, 1) << "only the tagged one, once";
}

TEST_F(CharacterWorld, DelayDeactivePlayerHidesTheCharacterAfterGameTime) {
    TestCharacter* character = CreateCharacter();
    character->Eliminate();  // the usual caller: the component is already off
    // The delay has to run out although the component is switched off. Looking at 0.9 and again at
    // 1.1 seconds brackets the requested 1.0, and in the end the whole object is hidden, not just
    // the component.
    character->DelayDeactivePlayer(1.0f);
    rt.StepSeconds(0.9f);
    EXPECT_TRUE(character->GetGameObject()->ActiveSelf());
    rt.StepSeconds(0.2f);
    EXPECT_FALSE(character->GetGameObject()->ActiveSelf());
}

}  // namespace
