// The cost of a mini-game's crowd: 40 characters with rigid bodies and capsules running,
// turning, jumping and bumping into each other on a field of 200 static ice cubes over a
// ground slab (breaking ice at its busiest), one physics step per frame. Goal: 0.3 ms.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/MiniGames/PlayerBase.h"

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

void BM_FixedStep40CharactersOn200Boxes(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    engine::Random::InitState(1);
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    // 20 x 10 cubes with narrow gaps, their tops at y = 0.5.
    for (int i = 0; i < 200; ++i) {
        auto* cube = engine::GameObject::Create("Ice");
        cube->SetTag("Walkable");
        cube->GetTransform().SetPosition({(i % 20) * 1.6f - 15.2f, 0.0f, (i / 20) * 1.6f - 7.2f});
        cube->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1.0f, 1.5f});
    }

    Runner* probe = nullptr;
    for (int i = 0; i < 40; ++i) {
        auto* object = engine::GameObject::Create("Bot");
        object->SetActive(false);
        object->SetTag("Other Player");
        object->GetTransform().SetPosition({(i % 8) * 3.0f - 12.0f, 1.5f, (i / 8) * 3.0f - 6.0f});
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
BENCHMARK(BM_FixedStep40CharactersOn200Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
