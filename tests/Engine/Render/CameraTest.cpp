/*
 * Checks that a camera maps world points to pixels and back, which camera is taken as the main
 * one, and that a system created in the middle of a frame takes part in it. All of it runs on the
 * null renderer, started before the Runtime. The projection test also fixes the offscreen size,
 * because its expected pixels and aspect follow from that size.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Renderer.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(CameraTest, WorldToScreenAndBackAgree) {
    Renderer::InitNull();
    Renderer::SetOffscreenSize(720, 1280);
    Runtime rt;
    auto* object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<Camera>();
    object->GetTransform().SetPosition({0, 5, -10});
    object->GetTransform().LookAt({0, 0, 0});
    // The camera looks straight at this point, so it lands in the middle of 720 × 1280. Its z is
    // the distance from the camera: √(5² + 10²) = √125 ≈ 11.18.
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 360.0f, 0.5f);
    EXPECT_NEAR(centre.y, 640.0f, 0.5f);
    EXPECT_NEAR(centre.z, std::sqrt(125.0f), 1e-3f);
    // Up in the world is up on the screen; +x is to the right when looking along +z.
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, centre.y);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, centre.x);

    const glm::vec3 target(1.5f, 0.5f, 2.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(target);
    glm::vec3 origin, direction;
    camera->ScreenPointToRay(glm::vec2(screen), origin, direction);
    // Measured from the ray's own origin, which need not be the camera's position. A dot product
    // above 0.99999 allows about a quarter of a degree.
    const glm::vec3 toTarget = glm::normalize(target - origin);
    EXPECT_GT(glm::dot(toTarget, direction), 0.99999f);
    EXPECT_NEAR(camera->Aspect(), 720.0f / 1280.0f, 1e-6f);
}

TEST(CameraTest, MainPrefersTheTaggedScreenCamera) {
    Renderer::InitNull();
    Runtime rt;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* preview = GameObject::Create("Preview")->AddComponent<Camera>();
    EXPECT_NE(preview->SetTargetTexture(256, 256), 0u);
    EXPECT_EQ(Camera::Main(), nullptr);  // a texture camera is not the screen
    auto* first = GameObject::Create("First")->AddComponent<Camera>();
    // With no tagged camera, an untagged one that draws to the screen will do.
    EXPECT_EQ(Camera::Main(), first);
    auto* tagged = GameObject::Create("Tagged");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    tagged->SetActive(false);
    // An inactive camera is passed over even when tagged, and the choice falls back to First, not
    // to the texture camera.
    EXPECT_EQ(Camera::Main(), first);
}

// A module asked for inside another module's phase (an effect spawned by a tween callback)
// must join the frame without breaking the loop that is running.
class SpawnsInLateFrame final : public System {
public:
    void LateFrame() override {
        // LateFrame runs again in the later frames; without this the count of systems and
        // particles would grow.
        if (Spawned) return;
        Spawned = true;
        auto* ps = GameObject::Create("Dust")->AddComponent<ParticleSystem>();
        ps->PlayOnAwake = false;
        ps->Emit(3);
    }
    bool Spawned = false;
};

TEST(CameraTest, RenderSystemCreatedDuringAPhaseJoinsTheFrame) {
    Renderer::InitNull();
    Runtime rt;
    // Asking for the system is what puts it into the Runtime, so this must come before the frames.
    auto& spawner = rt.GetSystem<SpawnsInLateFrame>();
    rt.StepFrames(3);
    EXPECT_TRUE(spawner.Spawned);
    ASSERT_NE(rt.FindSystem<RenderSystem>(), nullptr);
    // Exactly one entry: the late effect is registered, and not twice.
    ASSERT_EQ(rt.FindSystem<RenderSystem>()->ParticleSystems.size(), 1u);
    EXPECT_EQ(rt.FindSystem<RenderSystem>()->ParticleSystems[0]->ParticleCount(), 3);
}

}  // namespace
