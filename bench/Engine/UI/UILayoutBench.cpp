// Layout and hit testing of a canvas of 1,000 elements: 20 panels of 49 buttons each in a
// grid, the shape of a busy menu. Goal: under 0.2 ms for layout plus a hit test.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

struct Scene1000 {
    Runtime Rt;
    GameObject* Canvas = nullptr;
    Scene1000() {
        Input::SetScreenSize({1080, 1920});
        Canvas = GameObject::Create("Canvas");
        Canvas->AddComponent<RectTransform>();
        Canvas->AddComponent<engine::Canvas>();
        int count = 1;
        for (int p = 0; p < 20; ++p) {
            GameObject* panel = GameObject::Create("Panel", Canvas);
            panel->AddComponent<RectTransform>()->Stretch();
            ++count;
            for (int i = 0; i < 49 && count < 1000; ++i, ++count) {
                GameObject* b = GameObject::Create("Button", panel);
                b->AddComponent<RectTransform>()->Place({0, 0}, {20.0f + (i % 7) * 150.0f, 20.0f + (i / 7) * 270.0f},
                                                       {140, 260});
                b->AddComponent<Image>();
                b->AddComponent<Button>();
            }
        }
        Rt.StepFrames(1);
    }
};

void BM_UILayoutAndHitTest1000(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene1000 scene;
    UISystem& ui = scene.Rt.GetSystem<UISystem>();
    float x = 0;
    for (auto _ : state) {
        ui.Layout();
        // A point that lands deep in the list, so the search walks most of it.
        UIHit hit = ui.Raycast({30.0f + x, 30.0f});
        benchmark::DoNotOptimize(hit);
        x = x > 100 ? 0 : x + 1;
    }
    state.counters["elements"] = static_cast<double>(scene.Canvas->GetComponent<Canvas>()->Nodes().size());
}
BENCHMARK(BM_UILayoutAndHitTest1000)->Unit(benchmark::kMicrosecond);

void BM_UIDrawList1000(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene1000 scene;
    UISystem& ui = scene.Rt.GetSystem<UISystem>();
    ui.Layout();
    for (auto _ : state) {
        ui.BuildDrawLists();
        benchmark::DoNotOptimize(scene.Canvas->GetComponent<Canvas>()->DrawList().Vertices.data());
    }
}
BENCHMARK(BM_UIDrawList1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
