// 100 one-shot sounds started in one frame on a warm pool (goal: under 0.5 ms and no heap
// allocation), and the frame that then mixes them on the loopback device.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "MyLib/SoundManager/SoundManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> gAllocations{0};
}

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that this pair replaces the global one together with operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kSounds = 100;

struct Scene {
    Scene() {
        engine::SaveStore::OpenInMemory();
        auto table = std::make_shared<SoundsStorageSO>();
        for (SoundType type : {SoundType::SFX_Jump, SoundType::SFX_Fall}) {
            SomeSound sound;
            sound.soundType = type;
            // Two variants, so the random pick is part of what is measured.
            for (int v = 0; v < 2; ++v)
                sound.audioClip.push_back(
                    engine::AudioClip::FromSamples("tone", std::vector<int16_t>(22050, 3000), 1, 44100));
            table->someSounds.push_back(std::move(sound));
        }
        auto mixer = engine::AudioMixer::CreateGameMixer();
        engine::Templates::Register("BenchSoundManager", [table, mixer](engine::GameObject& root) {
            auto* manager = root.AddComponent<SoundManager>();
            manager->soundStorageSO = table;
            manager->SetMixer(mixer);
        });
        engine::Templates::Instantiate("BenchSoundManager");
        // Grow the pool to the burst's size, let the routines' wait lists reach their size,
        // then free every player.
        for (int round = 0; round < 2; ++round) {
            // Both sounds, so every clip is uploaded to the device before timing.
            for (int i = 0; i < kSounds; ++i)
                SoundManager::PlayAudio.Raise(i % 2 ? SoundType::SFX_Jump : SoundType::SFX_Fall);
            rt.StepFrames(2);
            SoundManager::StopAllAudio.Raise();
            rt.StepFrames(2);
        }
    }
    engine::Runtime rt;
};

void BM_HundredOneShotsOnAWarmPool(benchmark::State& state) {
    Scene scene;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = gAllocations.load(std::memory_order_relaxed);
        for (int i = 0; i < kSounds; ++i) SoundManager::PlayAudio.Raise(i % 2 ? SoundType::SFX_Jump : SoundType::SFX_Fall);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        state.PauseTiming();
        SoundManager::StopAllAudio.Raise();
        state.ResumeTiming();
    }
    state.counters["allocs_per_burst"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    state.counters["pool"] = static_cast<double>(SoundManager::Instance()->AudioSourceObjects().size());
    state.counters["output"] = static_cast<double>(scene.rt.GetSystem<engine::AudioSystem>().Output());
}
BENCHMARK(BM_HundredOneShotsOnAWarmPool)->Unit(benchmark::kMicrosecond);

void BM_FrameMixingHundredVoices(benchmark::State& state) {
    Scene scene;
    int frame = 0;
    for (auto _ : state) {
        // Keep all 100 voices sounding: restart the burst before the 0.5 s clips end.
        if (frame++ % 20 == 0) {
            state.PauseTiming();
            SoundManager::StopAllAudio.Raise();
            for (int i = 0; i < kSounds; ++i) SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
            state.ResumeTiming();
        }
        scene.rt.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameMixingHundredVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
