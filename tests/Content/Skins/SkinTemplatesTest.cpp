// The shipped skins: the catalog file matches the registered templates, and every template
// has what characters, the animator and the preview rely on.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>

#include "Content/Skins/SkinTemplates.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CharacterAnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Skin/SkinRenderer.h"

namespace {

class SkinTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        content::RegisterSkinTemplates();
        engine::SceneManager::RegisterScene("SkinTemplatesTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("SkinTemplatesTest");
    }
    engine::Runtime rt;
};

TEST_F(SkinTemplatesTest, TheShippedCatalogIsValidAgainstTheTemplates) {
    engine::LogCapture log;
    auto catalog = SkinInfoSO::Load();
    catalog->ValidateSkins();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_GE(catalog->SkinsInfo().size(), 10u);
    EXPECT_FALSE(catalog->GetAllSkin(true).empty());
    EXPECT_FALSE(catalog->GetAllSkin(false).empty()) << "there is something to win or buy";
}

TEST_F(SkinTemplatesTest, EverySkinHasTheAnimatedPartsAndADistinctLook) {
    std::set<std::string> looks;
    for (const std::string& name : content::SkinTemplateNames()) {
        SCOPED_TRACE(name);
        engine::GameObject* skin = engine::Templates::Instantiate(name);
        ASSERT_NE(skin, nullptr);
        auto* anim = skin->GetComponent<CharacterAnimController>();
        ASSERT_NE(anim, nullptr);
        for (const char* part : {"body", "head", "wing_l", "wing_r", "leg_l", "leg_r"}) {
            engine::GameObject* child = skin->FindChild(part);
            ASSERT_NE(child, nullptr) << part;
            EXPECT_EQ(child->Parent(), skin) << part << " is moved by the animator: a direct child";
        }
        EXPECT_NE(skin->FindChild("head")->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
        EXPECT_EQ(anim->TopBody().size(), 4u);
        ASSERT_NE(anim->BloodSplatFX(), nullptr);
        EXPECT_FALSE(anim->BloodSplatFX()->ActiveSelf()) << "the splash waits for a death";

        // A look: the body colour and the names of every piece.
        std::string signature;
        const auto& bodyColor =
            skin->FindChild("body")->GetComponentInChildren<engine::MeshRenderer>()->Material()->Color;
        signature += std::to_string(bodyColor.r) + std::to_string(bodyColor.g) + std::to_string(bodyColor.b);
        for (auto* renderer : skin->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            signature += "/" + renderer->GetGameObject()->Name();
        }
        looks.insert(signature);

        anim->ChangeCharacterState(CharacterState::DIE);
        EXPECT_FALSE(skin->FindChild("head")->ActiveSelf());
        EXPECT_TRUE(skin->FindChild("leg_l")->ActiveSelf());
        EXPECT_TRUE(anim->BloodSplatFX()->ActiveSelf());
        engine::GameObject::Destroy(skin);
    }
    EXPECT_EQ(looks.size(), content::SkinTemplateNames().size());
    rt.StepFrames(1);
}

TEST_F(SkinTemplatesTest, EverySkinIsAnimatedThroughTheSharedControllerForEachState) {
    const std::pair<CharacterState, std::string> cases[] = {
        {CharacterState::RUN, "Run"},          {CharacterState::JUMP, "Jump"},
        {CharacterState::FALL, "Fall"},        {CharacterState::TUG_RIGHT, "TugRight"},
        {CharacterState::TUG_LEFT, "TugLeft"}, {CharacterState::JUMP_NO_DELAY, "JumpNoDelay"},
        {CharacterState::DANCE, "Dance"},      {CharacterState::IDLE, "Idle"},
        {CharacterState::MAKE_POSE, "Pose"},   {CharacterState::DIE, "Die"},
    };
    for (const std::string& name : content::SkinTemplateNames()) {
        SCOPED_TRACE(name);
        engine::GameObject* skin = engine::Templates::Instantiate(name);
        auto* animator = skin->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << "the skin cannot move without its animator";
        EXPECT_EQ(animator->Controller(), engine::CharacterAnimatorController::Shared());
        auto* anim = skin->GetComponent<CharacterAnimController>();
        ASSERT_EQ(anim->Anim(), animator);

        engine::Transform& leg = skin->FindChild("leg_l")->GetTransform();
        const glm::quat rest = leg.LocalRotation();
        for (const auto& [state, expected] : cases) {
            anim->ChangeCharacterState(state);
            rt.StepSeconds(0.25f);
            const std::string want =
                state == CharacterState::MAKE_POSE ? expected + std::to_string(anim->LastPose()) : expected;
            EXPECT_EQ(animator->CurrentStateName(), want) << ToString(state);
            if (state == CharacterState::RUN) {
                EXPECT_LT(std::abs(glm::dot(rest, leg.LocalRotation())), 0.999f) << "running swings the legs";
            }
        }
        engine::GameObject::Destroy(skin);
    }
    rt.StepFrames(1);
}

TEST_F(SkinTemplatesTest, TheRendererShowsOneSkinTurnedToTheViewerAndDancing) {
    auto* renderer = engine::GameObject::Create("SkinRenderer")->AddComponent<SkinRenderer>();
    renderer->ShowSkin("Skin_1");
    CharacterAnimController* first = renderer->SkinInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CurrentState(), CharacterState::DANCE);
    const glm::vec3 forward = first->GetTransform().Forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f) << "turned 180 degrees about its own vertical axis";

    renderer->ShowSkin("Skin_2");
    rt.StepFrames(1);
    ASSERT_NE(renderer->SkinInstance(), nullptr);
    EXPECT_EQ(renderer->GetGameObject()->Children().size(), 1u) << "the first skin is gone";
    EXPECT_EQ(renderer->GetGameObject()->Children()[0]->Name(), "Skin_2");

    engine::LogCapture log;
    renderer->ShowSkin("Skin_DoesNotExist");
    rt.StepFrames(1);
    EXPECT_EQ(renderer->SkinInstance(), nullptr);
    EXPECT_TRUE(renderer->GetGameObject()->Children().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
