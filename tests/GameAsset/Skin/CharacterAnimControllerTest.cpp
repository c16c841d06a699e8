/*
 * Checks how character states reach the Animator and the skin's objects. ChangeCharacterState is
 * called on a small hand-built skin, and the results are read straight from the animator's
 * parameters and the active flags. The test bodies step no frames, so triggers stay raised until
 * they are read and states follow one another directly. A state equal to the current one is
 * dropped, which is why repeated changes have to pass through another state first.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "GameAsset/Skin/CharacterAnimController.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CharacterAnimControllerStates, AnimatorStateNumbersAreNotTheEnumValues) {
    // The numbers follow no enum order, so a state added to the controller needs its own row here.
    // JUMP is 2 while RUN is 1, for example.
    const std::pair<CharacterState, int> table[] = {
        {CharacterState::IDLE, 0},      {CharacterState::JUMP, 2},     {CharacterState::RUN, 1},
        {CharacterState::DANCE, 6},     {CharacterState::DIE, 4},      {CharacterState::FALL, 3},
        {CharacterState::TUG_RIGHT, 5}, {CharacterState::TUG_LEFT, 8}, {CharacterState::JUMP_NO_DELAY, 9},
        {CharacterState::MAKE_POSE, 10},
    };
    for (const auto& [state, number] : table) EXPECT_EQ(CharacterAnimController::AnimatorState(state), number) << ToString(state);
    // A value outside the enum falls back to 0, the same number as IDLE.
    EXPECT_EQ(CharacterAnimController::AnimatorState(static_cast<CharacterState>(42)), 0);
}

class CharacterAnimControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("AnimTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("AnimTest");
        root = engine::GameObject::Create("Skin");
        body = engine::GameObject::Create("body", root);
        head = engine::GameObject::Create("head", root);
        legs = engine::GameObject::Create("leg_l", root);
        splash = engine::GameObject::Create("BloodSplatFX", root);
        // Hidden from the start, so that finding it active later proves that dying showed it.
        splash->SetActive(false);
        auto controller = std::make_shared<engine::AnimatorController>("Chicken");
        // The controller under test sets these parameters by name, so the names and types here
        // have to match the ones it uses.
        controller->AddParameter("State", engine::AnimatorParameterType::Int);
        controller->AddParameter("Pose", engine::AnimatorParameterType::Int);
        controller->AddParameter("Idle", engine::AnimatorParameterType::Trigger);
        controller->AddParameter("Dance", engine::AnimatorParameterType::Trigger);
        animator = root->AddComponent<engine::Animator>();
        animator->SetController(controller);
        anim = root->AddComponent<CharacterAnimController>();
        // The leg object is left out on purpose: it is the part that must stay visible after
        // death.
        anim->SetTopBody({body, head});
        anim->SetBloodSplatFX(splash);
    }
    engine::Runtime rt;
    // SetUp fills these pointers before a test body runs; the objects live in the scene, so the
    // fixture deletes nothing.
    engine::GameObject *root, *body, *head, *legs, *splash;
    engine::Animator* animator;
    CharacterAnimController* anim;
};

TEST_F(CharacterAnimControllerTest, TheAnimatorHearsOfChangesOnly) {
    anim->ChangeCharacterState(CharacterState::RUN);
    EXPECT_EQ(animator->GetInteger("State"), 1);
    animator->SetInteger("State", 99);  // so a repeated RUN would show
    anim->ChangeCharacterState(CharacterState::RUN);
    EXPECT_EQ(animator->GetInteger("State"), 99) << "an equal state sends nothing";

    anim->ChangeCharacterState(CharacterState::DANCE);
    EXPECT_EQ(animator->GetInteger("State"), 6);
    // A trigger is read through GetBool, which is true while the trigger is raised.
    EXPECT_TRUE(animator->GetBool("Dance"));
    anim->ChangeCharacterState(CharacterState::IDLE);
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_TRUE(animator->GetBool("Idle"));

    anim->ChangeCharacterState(CharacterState::MAKE_POSE);
    EXPECT_EQ(animator->GetInteger("State"), 10);
    // The pose is drawn at random, so it is compared with the one the controller remembers and not
    // with a fixed number.
    EXPECT_EQ(animator->GetInteger("Pose"), anim->LastPose());
}

TEST_F(CharacterAnimControllerTest, DyingHidesTheUpperBodyAndShowsTheSplash) {
    anim->ChangeCharacterState(CharacterState::DIE);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_FALSE(head->ActiveSelf());
    EXPECT_TRUE(legs->ActiveSelf());
    EXPECT_TRUE(splash->ActiveSelf());
}

TEST_F(CharacterAnimControllerTest, DisablingReturnsToIdleSoAnyStateIsAcceptedAgain) {
    anim->ChangeCharacterState(CharacterState::DANCE);
    EXPECT_EQ(anim->CurrentState(), CharacterState::DANCE);
    // Deactivating the object disables its components, and that alone resets the state. If DANCE
    // were kept, asking for DANCE after reactivation would count as a repeat and be dropped.
    root->SetActive(false);
    EXPECT_EQ(anim->CurrentState(), CharacterState::IDLE);
}

TEST_F(CharacterAnimControllerTest, PosesAreOneToSix) {
    // A fixed seed gives the same draws on each run.
    engine::Random::InitState(3);
    std::set<int> poses;
    for (int i = 0; i < 300; ++i) {
        anim->ChangeCharacterState(CharacterState::MAKE_POSE);
        poses.insert(anim->LastPose());
        // Without this step the next MAKE_POSE would equal the current state, and no new pose
        // would be drawn.
        anim->ChangeCharacterState(CharacterState::IDLE);
    }
    // Comparing whole sets catches a pose that never comes up as well as one outside the range,
    // such as 0 or 7.
    EXPECT_EQ(poses, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
