// Costs of the engine core: component frame lists, routine resumes, events, and building and
// tearing down a crowd of many-part characters.
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

struct Spinner : engine::Component {
    float Angle = 0.0f;
    int Steps = 0;
    void Update() override { Angle += 0.5f; }
    void FixedUpdate() override { ++Steps; }
};

// 2,000 objects with 3 components each, every one with Update and FixedUpdate; frames of
// 1/50 s so each frame runs exactly one fixed step.
void BM_Frame2000ObjectsThreeComponents(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    Spinner* probe = nullptr;
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Object");
        for (int c = 0; c < 3; ++c) probe = object->AddComponent<Spinner>();
    }
    rt.Step(0.02f);
    const int stepsBefore = probe->Steps;
    for (auto _ : state) rt.Step(0.02f);
    if (probe->Steps - stepsBefore != static_cast<int>(state.iterations())) {
        state.SkipWithError("expected one fixed step per frame");
    }
}
BENCHMARK(BM_Frame2000ObjectsThreeComponents)->Unit(benchmark::kMicrosecond);

struct Waiter : engine::Component {
    int64_t Wakes = 0;
    engine::Routine IE_Tick() {
        while (true) {
            co_await engine::WaitForSeconds(0.02f);
            ++Wakes;
        }
    }
};

// 10,000 routines waiting on scaled seconds, all due in the measured frame.
void BM_Resume10000ScaledRoutines(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 100; ++i) {
        auto* w = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
        for (int r = 0; r < 100; ++r) w->StartCoroutine(w->IE_Tick());
        waiters.push_back(w);
    }
    rt.Step(0.02f);
    for (auto _ : state) rt.Step(0.02f);
    int64_t wakes = 0;
    for (auto* w : waiters) wakes += w->Wakes;
    if (wakes < static_cast<int64_t>(state.iterations()) * 10000) state.SkipWithError("routines did not all resume");
    state.counters["resumes_per_frame"] = static_cast<double>(wakes) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_Resume10000ScaledRoutines)->Unit(benchmark::kMicrosecond);

void BM_RaiseEventWith100Listeners(benchmark::State& state) {
    engine::Event<int> event;
    int64_t sum = 0;
    int owners[100];
    for (int& owner : owners) event.Subscribe(&owner, [&sum](int v) { sum += v; });
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RaiseEventWith100Listeners)->Unit(benchmark::kNanosecond);

// A part that registers itself while enabled, as renderers and colliders do.
struct Part : engine::Component {
    static inline int Enabled = 0;
    void OnEnable() override { ++Enabled; }
    void OnDisable() override { --Enabled; }
};

// 100 characters of 36 objects each (a crowd's skins) built from a template under a live
// object, woken, started in one frame and destroyed at the end of the next.
void BM_BuildAndTearDown100CharactersOf36Parts(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    engine::Templates::Register("CoreBench_Character", [](engine::GameObject& root) {
        root.AddComponent<Part>();
        for (int limb = 0; limb < 5; ++limb) {
            engine::GameObject* pivot = engine::GameObject::Create("pivot", &root);
            for (int piece = 0; piece < 6; ++piece) {
                engine::GameObject* mesh = engine::GameObject::Create("piece_mesh", pivot);
                mesh->GetTransform().SetLocalPosition({0.1f * static_cast<float>(piece), 0.0f, 0.0f});
                mesh->AddComponent<Part>();
            }
        }
    });
    engine::GameObject* crowd = engine::GameObject::Create("Crowd");
    rt.Step(0.02f);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) engine::Templates::Instantiate("CoreBench_Character", crowd);
        rt.Step(0.02f);
        if (Part::Enabled != 100 * 31) state.SkipWithError("a part did not wake");
        for (const auto& character : crowd->Children()) engine::GameObject::Destroy(character.get());
        rt.Step(0.02f);
    }
    if (Part::Enabled != 0) state.SkipWithError("a part was not disabled");
    state.counters["objects_per_iteration"] = 100 * 36;
}
BENCHMARK(BM_BuildAndTearDown100CharactersOf36Parts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
