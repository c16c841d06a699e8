// The cost of a mini-game's crowd: 40 characters with rigid bodies and capsules running,
// turning and jumping on a ground slab, one physics step per frame.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/MiniGames/PlayerBase.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <benchmark/benchmark.h>

namespace {

// Runs toward a direction that changes now and then, and jumps when told to.
class Runner : public PlayerBase {
public:
    int Steps = 0;
    void FixedUpdate() override {
        ++Steps;
        if (Steps % 50 == 0)
            _direction = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
        if (Steps % 37 == 0) Jump();
        Move(_direction);
    }

private:
    glm::vec2 _direction{0.0f, 1.0f};
};

void BM_Frame40Characters(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    engine::Random::InitState(1);
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});

    Runner* probe = nullptr;
    for (int i = 0; i < 40; ++i) {
        auto* object = engine::GameObject::Create("Bot");
        object->SetActive(false);
        object->SetTag("Other Player");
        object->GetTransform().SetPosition({(i % 8) * 3.0f - 12.0f, 1.0f, (i / 8) * 3.0f - 6.0f});
        object->AddComponent<engine::Rigidbody>()->SetConstraints(
            engine::RigidbodyConstraints::FreezeRotation);
        object->AddComponent<engine::CapsuleCollider>();
        probe = object->AddComponent<Runner>();
        probe->SetMoveByRigidbody(true);
        object->SetActive(true);
    }
    rt.StepSeconds(1.0f, 0.02f);  // let everyone land
    const int stepsBefore = probe->Steps;
    for (auto _ : state) rt.Step(0.02f);
    if (probe->Steps - stepsBefore != static_cast<int>(state.iterations())) {
        state.SkipWithError("expected one fixed step per frame");
    }
}
BENCHMARK(BM_Frame40Characters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
