// The pieces every mini-game shares: the random draws' laws, the ground-plane direction's
// cut-off, a dead zone that takes a character once and hides it 3 s later, and the panels
// that hide themselves on the game's start and end.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/SphereCollider.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/Shared/DeadZoneBase.h"
#include "GameAsset/MiniGames/Shared/GameRandom.h"
#include "GameAsset/MiniGames/Shared/HideOnGameEvents.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <gtest/gtest.h>

namespace {

TEST(GameRandom, CircleDrawsFillTheDiscEvenlyAndSphereDrawsLieOnTheSurface) {
    engine::Random::InitState(11);
    constexpr int kDraws = 20000;
    double meanSquaredRadius = 0.0, innerQuarter = 0.0;
    glm::dvec3 sphereMean{0.0};
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec2 p = MiniGame::RandomInsideUnitCircle();
        const float r2 = glm::dot(p, p);
        ASSERT_LE(r2, 1.0f + 1e-6f);
        meanSquaredRadius += r2;
        if (r2 <= 0.25f) innerQuarter += 1.0;
        const glm::vec3 s = MiniGame::RandomOnUnitSphere();
        ASSERT_NEAR(glm::length(s), 1.0f, 1e-4f);
        sphereMean += glm::dvec3(s);
    }
    // Uniform over the area: E[r²] = 1/2 and a quarter of the points within radius 1/2.
    EXPECT_NEAR(meanSquaredRadius / kDraws, 0.5, 0.01);
    EXPECT_NEAR(innerQuarter / kDraws, 0.25, 0.01);
    EXPECT_NEAR(glm::length(sphereMean / double(kDraws)), 0.0, 0.02);
}

TEST(GameRandom, RandomElementReachesEveryIndexAndNoOther) {
    engine::Random::InitState(3);
    const std::vector<int> items{10, 20, 30};
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 3000; ++i) ++seen[static_cast<size_t>(MiniGame::RandomElement(items) / 10 - 1)];
    for (int count : seen) EXPECT_GT(count, 800);
}

TEST(GameRandom, HorizontalDirectionIsFlatUnitOrZeroBelowTheCutOff) {
    struct Case {
        glm::vec3 From, To, Want;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, 7, 4}, {0.6f, 0, 0.8f}},    // height is ignored
        {{1, 0, 1}, {1, 5, 1}, {0, 0, 0}},          // straight up: no heading
        {{0, 0, 0}, {5e-6f, 0, 5e-6f}, {0, 0, 0}},  // under 1e-5 long
        {{0, 0, 0}, {2e-5f, 0, 0}, {1, 0, 0}},      // just over it
    };
    for (const Case& c : cases) {
        const glm::vec3 got = MiniGame::HorizontalDirection(c.From, c.To);
        EXPECT_NEAR(got.x, c.Want.x, 1e-5f);
        EXPECT_EQ(got.y, 0.0f);
        EXPECT_NEAR(got.z, c.Want.z, 1e-5f);
    }
}

class Chicken : public PlayerBase {};

class SharedPiecesScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("SharedPiecesTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("SharedPiecesTest");
        MiniGame::EventManager::OnPlayerEliminate.Subscribe(this, [this](PlayerBase*) { ++eliminations; });
    }
    void TearDown() override { MiniGame::EventManager::OnPlayerEliminate.Unsubscribe(this); }

    engine::Runtime rt;
    int eliminations = 0;
};

TEST_F(SharedPiecesScene, ADeadZoneTakesACharacterOnceAndHidesItThreeSecondsLater) {
    auto* zone = engine::GameObject::Create("DeadZone")->AddComponent<MiniGame::DeadZoneBase>();
    engine::GameObject* body = engine::GameObject::Create("Chicken");
    auto* chicken = body->AddComponent<Chicken>();
    auto* feet = engine::GameObject::Create("Feet", body)->AddComponent<engine::SphereCollider>();
    auto* wings = engine::GameObject::Create("Wings", body)->AddComponent<engine::SphereCollider>();
    rt.StepFrames(1);

    zone->OnTriggerEnter(nullptr);  // a stray call with no collider is ignored
    // Entering through two of its colliders (the second while already out) counts once.
    zone->OnTriggerEnter(feet);
    zone->OnTriggerEnter(wings);
    EXPECT_FALSE(chicken->IsAlive());
    EXPECT_EQ(eliminations, 1);
    rt.StepSeconds(MiniGame::DeadZoneBase::kHideDelay - 0.1f);
    EXPECT_TRUE(body->ActiveSelf()) << "still seen falling";
    rt.StepSeconds(0.2f);
    EXPECT_FALSE(body->ActiveSelf());
}

TEST_F(SharedPiecesScene, TutorialsHideOnStartAndStickPanelsOnGameOver) {
    engine::GameObject* tutorial = engine::GameObject::Create("Tutorial");
    tutorial->AddComponent<MiniGame::HideOnGameStart>();
    engine::GameObject* stick = engine::GameObject::Create("StickPanel");
    stick->AddComponent<MiniGame::HideOnGameOver>();
    rt.StepFrames(1);

    MiniGame::EventManager::OnGameStart.Raise();
    EXPECT_FALSE(tutorial->ActiveSelf());
    EXPECT_TRUE(stick->ActiveSelf());
    MiniGame::EventManager::OnGameOver.Raise();
    EXPECT_FALSE(stick->ActiveSelf());
}

}  // namespace
