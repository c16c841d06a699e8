// The games' one-shot effects: each spawn bursts where it is asked, finished effects are
// reused, a full pool restarts its oldest, and a scene change starts a fresh pool.
#include <gtest/gtest.h>

#include <set>

#include "Content/Effects/Effects.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"

namespace {

using content::EffectKind;
using content::Effects;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Renderer::InitNull();
        engine::SceneManager::RegisterScene("EffectsTest_A", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("EffectsTest_B", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("EffectsTest_A");
        // The scene change test below also steps one frame after LoadScene before it looks at the
        // result.
        rt.StepFrames(1);
    }
    engine::Runtime rt;
};

TEST_F(EffectsTest, EachKindBurstsAtItsPlaceAndTheParticlesFollowTheirNature) {
    struct Case {
        EffectKind Kind;
        // A plain function pointer is enough because the lambdas below capture nothing, so one
        // loop body can drive all three spawn functions.
        engine::ParticleSystem* (*Spawn)(const glm::vec3&);
        bool Falls;  // droplets and shards drop back; dust lingers and spreads
    };
    const Case cases[] = {
        {EffectKind::Dust, [](const glm::vec3& p) { return Effects::Dust(p); }, false},
        {EffectKind::Splash, [](const glm::vec3& p) { return Effects::Splash(p); }, true},
        {EffectKind::Shatter, [](const glm::vec3& p) { return Effects::Shatter(p); }, true},
    };
    for (const Case& c : cases) {
        // Adds the kind to any failure message inside the loop, which would otherwise not tell the
        // three passes apart.
        SCOPED_TRACE(content::ToString(c.Kind));
        const glm::vec3 where{3.0f, 1.0f, -2.0f};
        engine::ParticleSystem* fx = c.Spawn(where);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->GetTransform().Position(), where);
        rt.StepFrames(2);
        // At least 6 particles are needed. Being fatal, the check also guarantees that the minimum
        // below is taken over real particles and does not stay at 1e9.
        ASSERT_GT(fx->ParticleCount(), 5) << "a burst, not a trickle";
        float lowest = 1e9f;
        for (int i = 0; i < fx->ParticleCount(); ++i)
            lowest = std::min(lowest, fx->Particles()[i].Position.y);
        // With where.y at 1.0, no particle may be at or below 0.4 two frames after the spawn.
        EXPECT_GT(lowest, where.y - 0.6f) << "born at the spawn point";
        rt.StepSeconds(0.45f);
        float meanY = 0.0f;
        for (int i = 0; i < fx->ParticleCount(); ++i) meanY += fx->Particles()[i].Position.y;
        // The guard avoids a division by zero when no particle is left; the mean then stays 0,
        // which is under the dust limit of 1.0 + 0.8 = 1.8.
        if (fx->ParticleCount() > 0) meanY /= static_cast<float>(fx->ParticleCount());
        if (c.Falls) {
            // One particle with a downward velocity is enough, since others of the same burst may
            // still be rising.
            bool anyFalling = false;
            for (int i = 0; i < fx->ParticleCount(); ++i)
                anyFalling = anyFalling || fx->Particles()[i].Velocity.y < 0.0f;
            EXPECT_TRUE(anyFalling);
        } else {
            EXPECT_LT(meanY, where.y + 0.8f) << "dust stays low";
        }
        rt.StepSeconds(2.0f);
        EXPECT_FALSE(fx->IsAlive()) << "a one-shot effect ends by itself";
    }
}

TEST_F(EffectsTest, FinishedEffectsAreReusedAndAFullPoolRestartsItsOldest) {
    engine::ParticleSystem* first = Effects::Shatter({0, 0, 0});
    // The wait lets the first shatter end, so the next spawn must hand back the same pointer and
    // leave the pool at one entry.
    rt.StepSeconds(2.0f);
    EXPECT_EQ(Effects::Shatter({1, 0, 0}), first) << "a finished effect is used again";
    EXPECT_EQ(Effects::PoolCount(EffectKind::Shatter), 1);

    // No frame is stepped between these spawns, so none can finish in the meantime. The last 5
    // calls must return systems that are already in the set, which drops duplicates and so ends at
    // exactly kPoolSize entries.
    std::set<engine::ParticleSystem*> busy;
    for (int i = 0; i < Effects::kPoolSize + 5; ++i)
        busy.insert(Effects::Splash({static_cast<float>(i), 0, 0}));
    EXPECT_EQ(Effects::PoolCount(EffectKind::Splash), Effects::kPoolSize)
        << "the pool never grows past its size";
    EXPECT_EQ(busy.size(), static_cast<size_t>(Effects::kPoolSize));
    EXPECT_EQ(Effects::PoolCount(EffectKind::Dust), 0) << "each kind has its own pool";
}

TEST_F(EffectsTest, ASceneChangeTakesThePoolAndTheNextSpawnStartsAFreshOne) {
    Effects::Dust({0, 0, 0});
    Effects::Dust({1, 0, 0});
    // Both spawns happen in the same frame, so the first is still busy and the second needs an
    // entry of its own.
    ASSERT_EQ(Effects::PoolCount(EffectKind::Dust), 2);
    engine::SceneManager::LoadScene("EffectsTest_B");
    rt.StepFrames(1);
    // Read before any new spawn, so the zero comes from the scene change alone.
    EXPECT_EQ(Effects::PoolCount(EffectKind::Dust), 0);
    engine::ParticleSystem* fx = Effects::Dust({0, 0, 0});
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetGameObject()->GetScene()->Name(), "EffectsTest_B");
    rt.StepFrames(2);
    EXPECT_GT(fx->ParticleCount(), 0);
}

}  // namespace
