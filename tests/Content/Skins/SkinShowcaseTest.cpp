// The "skins" console command opens the showcase: the line-up holds every skin, and in the
// action view a character runs its circle and another one jumps, each with its skin moving.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "Content/Skins/SkinShowcase.h"
#include "Content/Skins/SkinTemplates.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Skin/CharacterAnimController.h"

namespace {

class SkinShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Renderer::InitNull();
        engine::SaveStore::OpenInMemory();
        content::RegisterSkinTemplates();
        content::RegisterSkinShowcase();
        engine::SceneManager::RegisterScene("ShowcaseTestBoot", [](engine::Scene&) {
            engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        });
        engine::SceneManager::LoadScene("ShowcaseTestBoot");
        rt.StepFrames(1);
        console.SetOutput(&out);
    }
    void Run(const std::string& line) {
        console.AddLine(line);
        console.Tick();
        rt.StepFrames(2);
    }
    std::vector<CharacterAnimController*> Skins() const {
        std::vector<CharacterAnimController*> skins;
        for (const auto& root : engine::SceneManager::GetActiveScene()->RootObjects()) {
            for (auto* skin : root->GetComponentsInChildren<CharacterAnimController>()) skins.push_back(skin);
        }
        return skins;
    }

    engine::Runtime rt;
    engine::Console console;
    std::ostringstream out;
};

TEST_F(SkinShowcaseTest, TheLineupShowsEverySkinOnce) {
    Run("skins");
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), content::kSkinShowcaseScene);
    std::set<std::string> shown;
    for (CharacterAnimController* skin : Skins()) shown.insert(skin->GetGameObject()->Name());
    const auto names = content::SkinTemplateNames();
    EXPECT_EQ(shown, std::set<std::string>(names.begin(), names.end()));
    EXPECT_EQ(console.ErrorCount(), 0);

    Run("skins sideways");
    EXPECT_EQ(console.ErrorCount(), 1) << "an unknown view is refused";
}

TEST_F(SkinShowcaseTest, InTheActionViewOneChickenRunsAndOneJumps) {
    Run("skins action");
    engine::GameObject* runner = nullptr;
    engine::GameObject* jumper = nullptr;
    for (const auto& root : engine::SceneManager::GetActiveScene()->RootObjects()) {
        if (root->Name() == "Runner") runner = root.get();
        if (root->Name() == "Jumper") jumper = root.get();
    }
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(jumper, nullptr);
    const glm::vec3 start = runner->GetTransform().Position();
    float highest = 0.0f;
    bool jumpShown = false;
    for (int i = 0; i < 150; ++i) {
        rt.StepFrames(1);
        highest = std::max(highest, jumper->GetTransform().Position().y);
        const auto* skin = jumper->GetComponent<PlayerBase>()->Anim();
        jumpShown = jumpShown || (skin && skin->CurrentState() == CharacterState::JUMP_NO_DELAY);
    }
    EXPECT_GT(glm::distance(start, runner->GetTransform().Position()), 1.0f);
    ASSERT_NE(runner->GetComponent<PlayerBase>()->Anim(), nullptr);
    EXPECT_EQ(runner->GetComponent<PlayerBase>()->Anim()->CurrentState(), CharacterState::RUN);
    EXPECT_GT(highest, 0.3f) << "the jumper leaves the ground";
    EXPECT_TRUE(jumpShown);
}

}  // namespace
