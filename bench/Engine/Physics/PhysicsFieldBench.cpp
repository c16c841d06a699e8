// A breaking-ice field: 40 capsule characters with frozen rotation run about on a 20 × 10
// grid of static cubes, bumping into each other; one iteration is one 0.02 s physics step
// with the characters' per-step logic and contact callbacks.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace engine;

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kCube = 1.5f;

// What a mini-game character does each step: run toward a waypoint at a set speed, keep
// track of the ground under it.
struct Runner final : Component {
    glm::vec3 Target{0.0f};
    bool OnGround = false;
    int Step = 0;

    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        const glm::vec3 p = GetTransform().Position();
        glm::vec3 to = Target - p;
        to.y = 0.0f;
        if (glm::length(to) < 0.5f || ++Step % 150 == 0) {
            Target = {(static_cast<float>(std::rand() % 1000) / 1000.0f - 0.5f) * kColumns * kCube, 0,
                      (static_cast<float>(std::rand() % 1000) / 1000.0f - 0.5f) * kRows * kCube};
            return;
        }
        const glm::vec3 dir = glm::normalize(to);
        rb->SetVelocity({dir.x * 2.0f, rb->Velocity().y, dir.z * 2.0f});
    }
    void OnCollisionEnter(const Collision& c) override {
        if (c.Other && c.Other->CompareTag("Walkable")) OnGround = true;
    }
    void OnCollisionExit(const Collision& c) override {
        if (c.Other && c.Other->CompareTag("Walkable")) OnGround = false;
    }
};

void BM_FieldOf40Characters(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    std::srand(7);
    Runtime rt;
    for (int x = 0; x < kColumns; ++x) {
        for (int z = 0; z < kRows; ++z) {
            auto* cube = GameObject::Create("Ice");
            cube->SetTag("Walkable");
            cube->GetTransform().SetPosition({(static_cast<float>(x) - kColumns / 2.0f + 0.5f) * kCube, -0.5f,
                                              (static_cast<float>(z) - kRows / 2.0f + 0.5f) * kCube});
            cube->AddComponent<BoxCollider>()->SetSize({kCube * 0.98f, 1.0f, kCube * 0.98f});
        }
    }
    int onGround = 0;
    std::vector<Runner*> runners;
    for (int i = 0; i < 40; ++i) {
        auto* chick = GameObject::Create("Chick");
        chick->SetTag("Other Player");
        chick->GetTransform().SetPosition({static_cast<float>(i % 8) * 1.5f - 6.0f, 0.55f,
                                           static_cast<float>(i / 8) * 1.5f - 3.0f});
        auto* rb = chick->AddComponent<Rigidbody>();
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto* capsule = chick->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.0f);
        capsule->SetCenter({0, 0.5f, 0});
        runners.push_back(chick->AddComponent<Runner>());
    }
    for (int i = 0; i < 100; ++i) rt.Step(0.02f);  // settle on the ice first
    for (auto _ : state) rt.Step(0.02f);
    for (Runner* r : runners) onGround += r->OnGround ? 1 : 0;
    state.counters["on_ground"] = onGround;
}
BENCHMARK(BM_FieldOf40Characters)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
