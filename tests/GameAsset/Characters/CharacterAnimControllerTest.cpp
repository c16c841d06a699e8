/*
 * Checks the controller that turns a character's state into animator parameters and into parts
 * shown or hidden. A request goes through ChangeCharacterState, which compares it with the current
 * state and, if it differs, sets the integer "State" and for some states a trigger or a pose
 * number. The tests read these straight back from the animator. Because repeats are ignored, the
 * order of requests matters in nearly every test.
 */
#include <gtest/gtest.h>

#include <set>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CharacterAnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "GameAsset/Skin/CharacterAnimController.h"

namespace {

class SkinTest : public ::testing::Test {
protected:
    // The skin is inactive while it is put together and switched on last, so the controller starts
    // with its animator, upper body parts and effect already in place. The effect is also off by
    // itself and stays hidden when the skin is switched on.
    void SetUp() override {
        skin = engine::GameObject::Create("Skin");
        skin->SetActive(false);
        animator = skin->AddComponent<engine::Animator>();
        animator->SetController(engine::CharacterAnimatorController::Shared());
        head = engine::GameObject::Create("head", skin);
        wing = engine::GameObject::Create("wing_l", skin);
        fx = engine::GameObject::Create("BloodSplat", skin);
        fx->SetActive(false);
        anim = skin->AddComponent<CharacterAnimController>();
        anim->SetTopBody({head, wing});
        anim->SetBloodSplatFX(fx);
        skin->SetActive(true);
    }

    engine::Runtime rt;
    engine::GameObject* skin = nullptr;
    engine::GameObject* head = nullptr;
    engine::GameObject* wing = nullptr;
    engine::GameObject* fx = nullptr;
    engine::Animator* animator = nullptr;
    CharacterAnimController* anim = nullptr;
};

TEST_F(SkinTest, EachStateSendsItsStateNumberToTheAnimator) {
    // Each state has to differ from the one before, or the request would be ignored; IDLE cannot
    // come first because the skin starts in it. Neighbouring numbers differ too, so a leftover
    // value cannot pass: the unknown state 42 has to bring the integer from 4 back to 0.
    const std::pair<CharacterState, int> cases[] = {
        {CharacterState::JUMP, 2},
        {CharacterState::RUN, 1},
        {CharacterState::DANCE, 6},
        {CharacterState::FALL, 3},
        {CharacterState::TUG_RIGHT, 5},
        {CharacterState::TUG_LEFT, 8},
        {CharacterState::JUMP_NO_DELAY, 9},
        {CharacterState::MAKE_POSE, 10},
        {CharacterState::IDLE, 0},
        {CharacterState::DIE, 4},
        {static_cast<CharacterState>(42), 0},
    };
    for (const auto& [state, number] : cases) {
        anim->ChangeCharacterState(state);
        EXPECT_EQ(animator->GetInteger("State"), number) << ToString(state);
        EXPECT_EQ(CharacterAnimController::AnimatorState(state), number) << ToString(state);
        EXPECT_EQ(anim->CurrentState(), state);
    }
}

TEST_F(SkinTest, OnlyAChangeOfStateReachesTheAnimator) {
    anim->ChangeCharacterState(CharacterState::RUN);
    animator->SetInteger("State", 77);  // what a second send would overwrite
    anim->ChangeCharacterState(CharacterState::RUN);
    EXPECT_EQ(animator->GetInteger("State"), 77);

    // IDLE is the starting state: sending it first is no change and sets no trigger.
    animator->ResetTrigger("Idle");
    // Switching off and on takes the controller from RUN back to IDLE, so the request that follows
    // is a repeat and must leave the trigger unset.
    skin->SetActive(false);
    skin->SetActive(true);
    anim->ChangeCharacterState(CharacterState::IDLE);
    EXPECT_FALSE(animator->GetBool("Idle"));
}

TEST_F(SkinTest, IdleAndDanceSetTheirTriggers) {
    anim->ChangeCharacterState(CharacterState::DANCE);
    EXPECT_TRUE(animator->GetBool("Dance"));
    EXPECT_FALSE(animator->GetBool("Idle"));
    // GetBool shows a trigger as set until the animator consumes it while frames run. Before this
    // step it has to be true, afterwards false.
    rt.StepFrames(2);  // the animator takes the trigger
    EXPECT_FALSE(animator->GetBool("Dance"));

    anim->ChangeCharacterState(CharacterState::IDLE);
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_EQ(animator->GetInteger("State"), 0);
}

TEST_F(SkinTest, DyingHidesTheUpperBodyAndShowsTheSplash) {
    anim->ChangeCharacterState(CharacterState::DIE);
    EXPECT_FALSE(head->ActiveSelf());
    EXPECT_FALSE(wing->ActiveSelf());
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_TRUE(skin->ActiveSelf()) << "the legs stay";
}

TEST_F(SkinTest, PosesAreOneToSix) {
    // The fixed seed makes the draws the same on every run, so the check for all six poses cannot
    // fail by chance now and then.
    engine::Random::InitState(5);
    std::set<int> poses;
    for (int i = 0; i < 200; ++i) {
        anim->ChangeCharacterState(CharacterState::MAKE_POSE);
        EXPECT_EQ(animator->GetInteger("Pose"), anim->LastPose());
        poses.insert(anim->LastPose());
        // Going back to IDLE in between is what makes the next MAKE_POSE a change. Without it the
        // pose would be drawn once and the set would hold one number.
        anim->ChangeCharacterState(CharacterState::IDLE);
    }
    EXPECT_EQ(poses, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(SkinTest, DisablingTheSkinReturnsItToIdleSoAnyStateIsAcceptedAgain) {
    anim->ChangeCharacterState(CharacterState::RUN);
    skin->SetActive(false);
    EXPECT_EQ(anim->CurrentState(), CharacterState::IDLE);
    skin->SetActive(true);
    // The same state as before the skin was switched off. It is accepted because disabling has put
    // IDLE in its place.
    anim->ChangeCharacterState(CharacterState::RUN);
    EXPECT_EQ(anim->CurrentState(), CharacterState::RUN);
    EXPECT_EQ(animator->GetInteger("State"), 1);
}

// Uses no fixture, since that one always adds an animator. The capture has to exist before the
// component is added, because the warning is logged at that moment and names the object. The state
// is tracked all the same.
TEST(CharacterAnimControllerNoAnimator, IsLoggedAndStillTracksItsState) {
    engine::Runtime rt;
    engine::LogCapture log;
    auto* skin = engine::GameObject::Create("Plain skin");
    auto* anim = skin->AddComponent<CharacterAnimController>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Plain skin"));
    anim->ChangeCharacterState(CharacterState::DANCE);
    EXPECT_EQ(anim->CurrentState(), CharacterState::DANCE);
}

}  // namespace
