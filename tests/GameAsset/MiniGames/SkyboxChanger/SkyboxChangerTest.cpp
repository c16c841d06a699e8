/*
 * Checks that a SkyboxChanger puts its sky material, and an ambient colour to match, into the
 * global render settings on its first frame, and leaves both alone when it was given no material.
 * Those settings are static and outlive a test, so the fixture resets them before and after each
 * one. A test notes the old values, adds the component, steps one frame and compares.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/SkyMaterial.h"
#include "GameAsset/MiniGames/SkyboxChanger/SkyboxChanger.h"

namespace {

class SkyboxChangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("SkyTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("SkyTest");
        engine::RenderSettings::Reset();
    }
    void TearDown() override { engine::RenderSettings::Reset(); }
    engine::Runtime rt;
};

TEST_F(SkyboxChangerTest, TheTemplatesSkyAndItsAmbientLightTakeOverOnTheFirstFrame) {
    auto sky = engine::SkyMaterial::Create({0.9f, 0.2f, 0.1f}, {1.0f, 0.6f, 0.3f}, {0.3f, 0.2f, 0.1f});
    const glm::vec3 ambientBefore = engine::RenderSettings::AmbientSkyColor();
    // The material arrives after AddComponent has returned, so only something that runs later,
    // here the first frame, can pick it up.
    engine::GameObject::Create("Sky")->AddComponent<SkyboxChanger>()->SetNewSkyboxMaterial(sky);
    EXPECT_NE(engine::RenderSettings::Skybox(), sky) << "not before its first frame";
    rt.StepFrames(1);
    EXPECT_EQ(engine::RenderSettings::Skybox(), sky);
    EXPECT_NE(engine::RenderSettings::AmbientSkyColor(), ambientBefore)
        << "the ambient light follows the new sky";
}

TEST_F(SkyboxChangerTest, WithoutASkyNothingChanges) {
    const auto before = engine::RenderSettings::Skybox();
    const glm::vec3 ambientBefore = engine::RenderSettings::AmbientSkyColor();
    engine::GameObject::Create("Sky")->AddComponent<SkyboxChanger>();
    rt.StepFrames(1);
    EXPECT_EQ(engine::RenderSettings::Skybox(), before);
    EXPECT_EQ(engine::RenderSettings::AmbientSkyColor(), ambientBefore);
}

}  // namespace
