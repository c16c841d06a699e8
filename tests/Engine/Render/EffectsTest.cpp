/*
 * Checks particle systems, trails, blob shadows and the scene's sky settings without a GPU. The
 * effect tests build a quiet particle system, give it bursts or a rate, advance the Runtime by
 * frames or seconds and then compare particle counts and play state with a timeline worked out by
 * hand. Some settings they touch are static, such as the time scale, the ground probe and the
 * switch for presenting without a GPU, so a test that changes one sets it back before it ends.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/BlobShadow.h"
#include "Engine/Render/DynamicGI.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TrailRenderer.h"

namespace {

using namespace engine;

class EffectsTest : public ::testing::Test {
protected:
    // Members are built before SetUp runs, so here the Runtime already exists when the null
    // renderer starts.
    void SetUp() override { Renderer::InitNull(); }
    Runtime _rt;
};

// With no rate and a lifetime of exactly 1 s, each particle counted comes from what the test
// itself asks for, and its end can be worked out.
ParticleSystem* MakeEffect(bool playOnAwake = false) {
    auto* object = GameObject::Create("Effect");
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->PlayOnAwake = playOnAwake;
    ps->EmissionRate = 0.0f;
    ps->StartLifetime = {1.0f, 1.0f};
    return ps;
}

TEST_F(EffectsTest, WithNothingToDrawThemEffectsKeepTheirClockButMakeNoParticles) {
    // The destructor turns the static switch back on however the test is left, so later tests get
    // their particles.
    struct Restore {
        ~Restore() { Renderer::SetPresentWithoutGpu(true); }
    } restore;
    Renderer::SetPresentWithoutGpu(false);
    auto* ps = MakeEffect();
    ps->Looping = false;
    ps->Duration = 1.0f;
    ps->EmissionRate = 30.0f;
    ps->Bursts = {{0.0f, 5}};
    ps->Play();
    _rt.StepSeconds(0.5f);
    // In half a second the burst and the rate would otherwise have made about 5 + 15 particles.
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
    _rt.StepSeconds(0.6f);
    EXPECT_FALSE(ps->IsPlaying()) << "the cycle still ends on time";
    // Pictures again: the next cycle makes its particles.
    Renderer::SetPresentWithoutGpu(true);
    ps->Play();
    _rt.StepFrames(1);
    // A lower bound, because the rate may add to the burst of 5 within the first frame.
    EXPECT_GE(ps->ParticleCount(), 5);
}

TEST_F(EffectsTest, BurstsFireOncePerCycleAndParticlesDieAfterTheirLifetime) {
    auto* ps = MakeEffect();
    ps->Looping = false;
    ps->Duration = 2.0f;
    // The timeline: 5 at the start, 8 after half a second, 3 at about 1.1 s when the first five
    // have died, and none at about 2.1 s, when the second burst and the 2 s cycle are both over.
    ps->Bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->Play();
    _rt.StepFrames(1);
    EXPECT_EQ(ps->ParticleCount(), 5);
    _rt.StepSeconds(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 8);
    _rt.StepSeconds(0.6f);  // the first burst is past its 1 s life
    EXPECT_EQ(ps->ParticleCount(), 3);
    _rt.StepSeconds(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());  // not looping: the cycle ended
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(EffectsTest, LoopingRefiresBurstsAndRateEmitsSteadily) {
    auto* ps = MakeEffect();
    ps->Duration = 1.0f;
    // Outlives the whole test, so the count equals all that was ever emitted: 3 cycles × 4 = 12.
    ps->StartLifetime = {10.0f, 10.0f};
    ps->Bursts = {{0.0f, 4}};
    ps->MaxParticles = 1000;
    ps->Play();
    _rt.StepSeconds(2.5f);
    EXPECT_EQ(ps->ParticleCount(), 12);  // cycles start at 0, 1 and 2 s
    // Removes the particles but leaves the effect playing; the rate below works without another
    // Play.
    ps->Clear();
    ps->Bursts.clear();
    ps->EmissionRate = 30.0f;
    _rt.StepSeconds(1.0f);
    // One particle either way is allowed, since a rate does not divide evenly into frames.
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
}

TEST_F(EffectsTest, PoolIsFixedAndExtraParticlesAreDropped) {
    auto* ps = MakeEffect();
    ps->MaxParticles = 10;
    ps->Emit(25);
    EXPECT_EQ(ps->ParticleCount(), 10);
    // Kept to compare addresses later: the same data pointer means the pool did not move.
    const Particle* storage = ps->Particles().data();
    _rt.StepFrames(5);
    ps->Emit(3);
    EXPECT_EQ(ps->Particles().data(), storage);  // no reallocation while running
}

TEST_F(EffectsTest, SimulationRunsOnScaledTimeWithGravityAndColourOverLife) {
    auto* ps = MakeEffect();
    // No speed and no radius put the particle exactly at the emitter, so gravity alone can move
    // it.
    ps->StartSpeed = {0.0f, 0.0f};
    ps->ShapeRadius = 0.0f;
    ps->GravityModifier = 1.0f;
    ps->StartColor = {1, 0.5f, 0, 1};
    ps->EndColor = {1, 1, 1, 0};
    ps->GetTransform().SetPosition({0, 10, 0});
    ps->Emit(1);
    Time::SetTimeScale(0.0f);
    _rt.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(ps->Particles()[0].Position.y, 10.0f);  // paused game: frozen effect
    EXPECT_FLOAT_EQ(ps->Particles()[0].Age, 0.0f);
    Time::SetTimeScale(1.0f);
    _rt.StepSeconds(0.5f);
    const Particle& p = ps->Particles()[0];
    // Half a second of fall: 0.5 × 9.81 × 0.25 ≈ 1.23, so y is about 8.77. The tolerance covers
    // stepping frame by frame.
    EXPECT_NEAR(p.Position.y, 10.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    const glm::vec4 c = ps->ColorAt(p);
    EXPECT_NEAR(c.a, 0.5f, 0.03f);  // half way through its life
    // Green stays at its start value although EndColor has 1 there; a plain blend of the two would
    // give 0.75 half way. A white end colour therefore leaves the start's hue alone, and only
    // alpha fades.
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
}

TEST_F(EffectsTest, DisablingStopsAndClearsAndPlayOnAwakeRestarts) {
    auto* ps = MakeEffect(true);
    ps->EmissionRate = 60.0f;
    _rt.StepSeconds(0.5f);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->GetGameObject()->SetActive(false);
    // Checked with no frame in between: the particles go at the moment of disabling.
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->GetGameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Stop();
    // Stop does not promise to remove what is already there, so the later count may fall but must
    // not rise.
    const int left = ps->ParticleCount();
    _rt.StepFrames(1);
    EXPECT_LE(ps->ParticleCount(), left);  // no new ones after Stop
}

TEST_F(EffectsTest, AFinishedOneShotEffectDeactivatesItsObjectWhenAskedTo) {
    struct Case {
        const char* Name;
        ParticleStopAction Action;
        bool ActiveAfter;
    } cases[] = {{"deactivate", ParticleStopAction::Deactivate, false},
                 {"none", ParticleStopAction::None, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A neighbour in the render list next to the finishing effect must still be simulated.
        auto* ps = MakeEffect();
        auto* neighbour = MakeEffect();
        ps->Looping = false;
        ps->Duration = 0.5f;
        ps->Bursts = {{0.0f, 4}};
        ps->StopAction = c.Action;
        neighbour->Looping = true;
        neighbour->EmissionRate = 30.0f;
        neighbour->Play();
        // Never played: an idle effect stays where it is.
        _rt.StepSeconds(0.5f);
        EXPECT_TRUE(ps->GetGameObject()->ActiveSelf());
        ps->Play();
        // Deactivation has to wait for both: the cycle ends at 0.5 s, but the burst's particles
        // have a full second to live.
        _rt.StepSeconds(1.0f);  // the cycle is over but its particles still live
        EXPECT_TRUE(ps->GetGameObject()->ActiveSelf());
        _rt.StepSeconds(0.6f);
        EXPECT_EQ(ps->GetGameObject()->ActiveSelf(), c.ActiveAfter);
        // The finishing effect may switch itself off while the effects are being advanced; its
        // neighbour must not lose its turn through that.
        const int before = neighbour->ParticleCount();
        EXPECT_GT(before, 0);
        // Reused from the pool: active again, it plays again and finishes again.
        ps->GetGameObject()->SetActive(true);
        ps->Play();
        _rt.StepSeconds(0.1f);
        // Exactly the new burst, with nothing left over from the first run.
        EXPECT_EQ(ps->ParticleCount(), 4);
        _rt.StepSeconds(1.6f);
        EXPECT_EQ(ps->GetGameObject()->ActiveSelf(), c.ActiveAfter);
        // Both cases share the fixture's Runtime, so the objects are removed, and a frame is run,
        // before the next case starts.
        GameObject::Destroy(ps->GetGameObject());
        GameObject::Destroy(neighbour->GetGameObject());
        _rt.StepFrames(1);
    }
}

TEST_F(EffectsTest, AQuietEffectLeavesTheFrameAndComesBackWhenPlayedEmittedOrEnabled) {
    struct Case {
        const char* Name;
        // One way to bring a quiet effect back. After each of them the same checks must hold.
        void (*Wake)(ParticleSystem*);
    } cases[] = {
        {"played", [](ParticleSystem* ps) { ps->Play(); }},
        {"emitted", [](ParticleSystem* ps) { ps->Emit(2); }},
        {"played while disabled, then enabled",
         [](ParticleSystem* ps) {
             ps->GetGameObject()->SetActive(false);
             // Play reaches an object that is inactive; the effect still has to be running once
             // the object is enabled.
             ps->Play();
             ps->GetGameObject()->SetActive(true);
         }},
    };
    RenderSystem& system = RenderSystem::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* ps = MakeEffect();
        ps->Looping = false;
        ps->Duration = 0.5f;
        ps->Bursts = {{0.0f, 3}};
        ps->Stop();  // it started playing when it was added
        _rt.StepFrames(1);
        EXPECT_EQ(system.BusyParticleCount(), 0u) << "stopped with nothing to show: nothing to advance";
        c.Wake(ps);
        _rt.StepFrames(1);
        // Emit(2) gives two and the burst gives three, so two is what all ways share.
        EXPECT_GE(ps->ParticleCount(), 2);
        // Counts effects, not particles: it is 1 although at least two particles are alive.
        EXPECT_EQ(system.BusyParticleCount(), 1u);
        // Its particles age and die and its cycle ends, then it leaves the frame again.
        _rt.StepSeconds(1.6f);
        EXPECT_EQ(ps->ParticleCount(), 0);
        EXPECT_FALSE(ps->IsPlaying());
        EXPECT_EQ(system.BusyParticleCount(), 0u);
        // Destroyed while busy, it is forgotten at once.
        ps->Play();
        // Destroyed straight after Play, with no frame in between, so a stale entry in the busy
        // list would show in the next frames.
        GameObject::Destroy(ps->GetGameObject());
        _rt.StepFrames(2);
        EXPECT_EQ(system.BusyParticleCount(), 0u);
    }
}

TEST_F(EffectsTest, TrailKeepsRecentPointsNewestFirst) {
    auto* object = GameObject::Create("Runner");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->Time = 0.5f;
    trail->MinVertexDistance = 0.1f;
    // Each frame moves the object 0.2, more than the minimum distance of 0.1, so a step is long
    // enough for a new point. The last position is 29 × 0.2 = 5.8.
    for (int i = 0; i < 30; ++i) {
        object->GetTransform().SetPosition({static_cast<float>(i) * 0.2f, 0, 0});
        _rt.StepFrames(1);
    }
    // Asserted because Point(1) is read below.
    ASSERT_GE(trail->PointCount(), 2);
    EXPECT_FLOAT_EQ(trail->Point(0).Position.x, 29 * 0.2f);
    EXPECT_LT(trail->Point(1).Position.x, trail->Point(0).Position.x);
    // Only the last half second of points is kept (30 frames a second would be 15 of them).
    EXPECT_LE(trail->Point(trail->PointCount() - 1).Age, 0.5f);
    EXPECT_LE(trail->PointCount(), 32);
    // Standing still leaves no new points; the old ones fade away.
    _rt.StepSeconds(1.0f);
    EXPECT_LE(trail->PointCount(), 2);
}

TEST_F(EffectsTest, BlobShadowLiesOnTheGroundAndFadesWithHeight) {
    auto* object = GameObject::Create("Chicken");
    auto* shadow = object->AddComponent<BlobShadow>();
    shadow->Radius = 0.5f;
    shadow->Opacity = 0.4f;
    shadow->FadeHeight = 4.0f;
    // Opacity falls evenly to zero at FadeHeight: 0.4 × (1 - 2 / 4) = 0.2 at height 2. At 4
    // nothing is left to draw, and below the ground there is no shadow either.
    struct Case {
        float Height;
        bool Visible;
        float Opacity;
    } cases[] = {{0.0f, true, 0.4f}, {2.0f, true, 0.2f}, {4.0f, false, 0.0f}, {-3.0f, false, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Height);
        object->GetTransform().SetPosition({1, c.Height, 2});
        glm::vec3 centre;
        float radius = 0, opacity = 0;
        ASSERT_EQ(shadow->Placement(centre, radius, opacity), c.Visible);
        // With no shadow to place, the output values carry no meaning and are not checked.
        if (!c.Visible) continue;
        EXPECT_NEAR(centre.y, 0.0f, 0.05f);
        EXPECT_FLOAT_EQ(centre.x, 1.0f);
        EXPECT_NEAR(opacity, c.Opacity, 1e-4f);
    }
    // Replaces the ground at y = 0 used so far with one at 1.5. The object stands right on it, so
    // the shadow has full opacity again.
    BlobShadow::GroundProbe = [](const glm::vec3&) { return std::optional<float>(1.5f); };
    object->GetTransform().SetPosition({0, 1.5f, 0});
    glm::vec3 centre;
    float radius = 0, opacity = 0;
    EXPECT_TRUE(shadow->Placement(centre, radius, opacity));
    EXPECT_NEAR(centre.y, 1.5f, 0.05f);
    EXPECT_NEAR(opacity, 0.4f, 1e-4f);
    // The probe is static and would otherwise raise the ground for later tests.
    BlobShadow::GroundProbe = nullptr;
}

TEST(RenderSettingsTest, SkyAndAmbientReturnToDefaultWhenTheSceneCloses) {
    Renderer::InitNull();
    Runtime rt;
    SceneManager::RegisterScene("SkyTestHome", [](Scene&) {});
    // Clears whatever was set earlier, so that the ambient read next really is the default.
    RenderSettings::Reset();
    const glm::vec3 defaultAmbient = RenderSettings::AmbientSkyColor();
    // Gives the sky a scene to belong to; closing that scene later is what has to undo it.
    SceneManager::LoadScene("SkyTestHome");
    auto night = SkyMaterial::Create({0.02f, 0.02f, 0.1f}, {0.1f, 0.1f, 0.2f}, {0, 0, 0});
    RenderSettings::SetSkybox(night);
    // Brings the ambient colour in line with the new sky; the darker value checked below follows
    // from it.
    DynamicGI::UpdateEnvironment();
    EXPECT_EQ(RenderSettings::Skybox(), night);
    EXPECT_LT(RenderSettings::AmbientSkyColor().r, defaultAmbient.r);
    SceneManager::LoadScene("SkyTestHome");  // single mode: the old scene closes
    EXPECT_NE(RenderSettings::Skybox(), night);
    // An exact match: the default itself comes back, not a value worked out again from some sky.
    EXPECT_EQ(RenderSettings::AmbientSkyColor(), defaultAmbient);
}

}  // namespace
