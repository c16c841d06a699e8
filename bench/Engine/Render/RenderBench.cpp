// Frame time of the demo scene (300 lit meshes, 400 UI quads, sky, dust, blob shadows) on the machine's GL,
// usually Mesa's software renderer, beside a hand-written OpenGL loop drawing the same (ReferenceLoop), in
// one run; the last lines give the engine's time over the reference's (goal: at most 1.3). LP_NUM_THREADS
// (llvmpipe's rasteriser threads) defaults to the CPUs this process may run on (taskset), not the machine's
// count; set it to compare, e.g. LP_NUM_THREADS=4.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "DemoScene.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Renderer.h"
#include "ReferenceLoop.h"

namespace {

using Args = std::tuple<int, int, int, int>;
// Milliseconds per frame by scene, of the engine and of the reference loop.
std::map<Args, double> gEngineMs, gReferenceMs;

Args ArgsOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<int>(state.range(2)), static_cast<int>(state.range(3))};
}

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
        const auto begin = std::chrono::steady_clock::now();
        for (auto _ : state) {
            engine::Renderer::SubmitUI(ui, 0);
            runtime.Step(1.0f / 60.0f);
            engine::Renderer::Finish();
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        gEngineMs[ArgsOf(state)] = ms / static_cast<double>(state.iterations());
        state.counters["draws"] = engine::Renderer::Stats().DrawCalls;
        state.counters["meshes"] = engine::Renderer::Stats().MeshesDrawn;
    }
    engine::Renderer::Shutdown();
}

// The engine's frame and the hand-written loop's, one after the other on the same context, so
// both meet the same load on a shared machine; the medians of each are compared.
void BM_EngineBesideReference(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    if (!engine::Renderer::InitOffscreen(width, height)) {
        state.SkipWithError("no GL context");
        return;
    }
    {
        engine::Runtime runtime;
        renderdemo::BuildWorld(static_cast<int>(state.range(2)));
        engine::DrawList2D ui;
        renderdemo::BuildUi(ui, {width, height}, static_cast<int>(state.range(3)));
        auto engineFrame = [&] {
            engine::Renderer::SubmitUI(ui, 0);
            runtime.Step(1.0f / 60.0f);
            engine::Renderer::Finish();
        };
        for (int i = 0; i < 60; ++i) engineFrame();
        auto loop = renderdemo::ReferenceLoop::Create({width, height}, ui);
        if (!loop) {
            state.SkipWithError("the reference loop could not be built");
            return;
        }
        for (int i = 0; i < 60; ++i) loop->DrawFrame();
        glFinish();
        using Clock = std::chrono::steady_clock;
        std::vector<double> engineMs, referenceMs;
        for (auto _ : state) {
            const auto a = Clock::now();
            engineFrame();
            const auto b = Clock::now();
            loop->DrawFrame();
            glFinish();
            const auto c = Clock::now();
            engineMs.push_back(std::chrono::duration<double, std::milli>(b - a).count());
            referenceMs.push_back(std::chrono::duration<double, std::milli>(c - b).count());
        }
        auto median = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        gEngineMs[ArgsOf(state)] = median(engineMs);
        gReferenceMs[ArgsOf(state)] = median(referenceMs);
        state.counters["engine_ms"] = gEngineMs[ArgsOf(state)];
        state.counters["reference_ms"] = gReferenceMs[ArgsOf(state)];
        state.counters["ratio"] = gEngineMs[ArgsOf(state)] / gReferenceMs[ArgsOf(state)];
        state.counters["ref_draws"] = loop->DrawCalls();
        // FEATHER_REFERENCE_PNG=path: the reference's picture, to hold beside render_demo's.
        if (const char* path = std::getenv("FEATHER_REFERENCE_PNG")) loop->SavePicture(path);
    }
    engine::Renderer::Shutdown();
}

/// The CPUs this process may run on: llvmpipe should start no more rasteriser threads.
int AllowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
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
BENCHMARK(BM_EngineBesideReference)
    ->ArgNames({"w", "h", "meshes", "quads"})
    ->Args({720, 1280, 300, 400})
    ->Args({1080, 1920, 300, 400})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("MESA_SHADER_CACHE_DIR", FEATHER_SHADER_CACHE_DIR, 0);
    setenv("LP_NUM_THREADS", std::to_string(AllowedCpus()).c_str(), 0);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("LP_NUM_THREADS=%s, %d CPUs allowed\n", std::getenv("LP_NUM_THREADS"), AllowedCpus());
    for (const auto& [args, reference] : gReferenceMs) {
        auto it = gEngineMs.find(args);
        if (it == gEngineMs.end() || reference <= 0.0) continue;
        const auto [w, h, meshes, quads] = args;
        std::printf(
            "%dx%d, %d meshes, %d UI quads: engine %.2f ms, reference %.2f ms, ratio %.2f (goal <= 1.3)\n", w,
            h, meshes, quads, it->second, reference, it->second / reference);
    }
    return 0;
}
