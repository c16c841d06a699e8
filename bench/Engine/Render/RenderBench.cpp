// Frame time of the demo scene (300 lit meshes, 400 UI quads, sky, dust, blob shadows) on the machine's GL, usually
// Mesa's software renderer. LP_NUM_THREADS (llvmpipe's rasteriser threads) defaults to the
// machine's cores, as llvmpipe itself would; set it to compare, e.g. LP_NUM_THREADS=4.
#include "DemoScene.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Renderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void BM_RenderFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int meshes = static_cast<int>(state.range(2));
    const int quads = static_cast<int>(state.range(3));
    if (!engine::Renderer::InitOffscreen(width, height)) {
        state.SkipWithError("no GL context");
        return;
    }
    {
        engine::Runtime runtime;
        renderdemo::BuildWorld(meshes);
        engine::DrawList2D ui;
        renderdemo::BuildUi(ui, {width, height}, quads);
        // Warm up: shader compiles, buffer uploads, llvmpipe's code caches.
        for (int i = 0; i < 60; ++i) {
            engine::Renderer::SubmitUI(ui, 0);
            runtime.Step(1.0f / 60.0f);
        }
        engine::Renderer::Finish();
        for (auto _ : state) {
            engine::Renderer::SubmitUI(ui, 0);
            runtime.Step(1.0f / 60.0f);
            engine::Renderer::Finish();
        }
        state.counters["draws"] = engine::Renderer::Stats().DrawCalls;
        state.counters["meshes"] = engine::Renderer::Stats().MeshesDrawn;
    }
    engine::Renderer::Shutdown();
}
// width, height, meshes, UI quads: the goal scene at both sizes, then its parts alone.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"w", "h", "meshes", "quads"})
    ->Args({720, 1280, 300, 400})
    ->Args({1080, 1920, 300, 400})
    ->Args({720, 1280, 300, 0})
    ->Args({720, 1280, 0, 400})
    ->Args({720, 1280, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("MESA_SHADER_CACHE_DIR", FEATHER_SHADER_CACHE_DIR, 0);
    setenv("LP_NUM_THREADS", std::to_string(std::max(1u, std::thread::hardware_concurrency())).c_str(), 0);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
