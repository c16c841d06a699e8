// A headless game does not mix its sound: the audio system opens silent and sources keep time
// on their own. What the game sees of its sound must not change with that: the requests, the
// pool of players, which of them play, pause or are free, and the mixer, frame by frame, also
// where a clip's end meets a request (the device's resampler would end it a frame late).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "SoundFixture.h"

namespace {

using soundtest::Fixture;

/// One frame of what the game can see of its sound, as text so a difference reads plainly:
/// the pool and the mixer, and which voices are sounding.
struct Snapshot {
    std::string Pool;
    std::string Voices;
};

Snapshot Take(const Fixture& f) {
    std::ostringstream pool;
    std::ostringstream voices;
    pool << "pool " << f.Players().size() << " busy " << f.BusyCount() << " music " << f.Param("Music")
         << " sound " << f.Param("Sound") << " |";
    for (const AudioSourceObject* p : f.Players()) {
        if (!p) {
            pool << " gone";
            continue;
        }
        const engine::AudioSource* s = p->audioSource;
        pool << ' ' << (p->IsBusy() ? ToString(p->SourceSoundType()) : "free")
             << (s->IsPaused() ? ":pause" : "") << (s->Loop() ? ":loop" : "");
        voices << (s->IsPlaying() ? '+' : '.');
    }
    return {pool.str(), voices.str()};
}

/// A few seconds of requests of every kind, on the simulated clock.
std::vector<Snapshot> PlayRequests(engine::AudioOutput output) {
    engine::AudioSystem::SetPreferredOutput(output);
    std::vector<Snapshot> frames;
    {
        Fixture f;
        if (f.Rt.GetSystem<engine::AudioSystem>().Output() != output) return {};
        int loopFrames = 0;
        for (int frame = 0; frame < 300; ++frame) {
            switch (frame) {
                case 1:
                    SoundManager::PlayAudio.Raise(SoundType::Music_Home);
                    break;
                case 3:
                    for (int i = 0; i < 12; ++i) SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
                    break;
                case 10:
                    SoundManager::PlayAudioCustomPitch.Raise(SoundType::SFX_Fall, 2.0f);
                    break;
                case 12:
                    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Running,
                                                      [&loopFrames] { return loopFrames < 90; });
                    break;
                case 40:
                    SoundManager::PauseAllSFX.Raise();
                    break;
                case 70:
                    SoundManager::ResumeAllSFX.Raise();
                    break;
                case 100:
                    SoundManager::ToggleMusic.Raise(false);
                    break;
                case 130:
                    SoundManager::ToggleMusic.Raise(true);
                    break;
                case 150:
                    SoundManager::PlayAudio.Raise(SoundType::SFX_Popup_Win);
                    break;
                case 200:
                    SoundManager::StopAllAudio.Raise();
                    break;
                case 210:
                    SoundManager::PlayAudio.Raise(SoundType::Button);
                    break;
                default:
                    break;
            }
            ++loopFrames;
            f.Rt.Step(1.0f / 60.0f);
            frames.push_back(Take(f));
        }
    }
    engine::AudioSystem::SetPreferredOutput(engine::AudioOutput::Loopback);
    return frames;
}

TEST(SilentMixingTest, TheGameSeesTheSameSoundFrameByFrameWithOrWithoutMixing) {
    const std::vector<Snapshot> mixed = PlayRequests(engine::AudioOutput::Loopback);
    if (mixed.empty()) GTEST_SKIP() << "no loopback device on this machine";
    const std::vector<Snapshot> silent = PlayRequests(engine::AudioOutput::Silent);
    ASSERT_EQ(silent.size(), mixed.size());
    for (size_t i = 0; i < mixed.size(); ++i) {
        ASSERT_EQ(silent[i].Pool, mixed[i].Pool) << "frame " << i;
        ASSERT_EQ(silent[i].Voices, mixed[i].Voices) << "frame " << i;
    }
    // The run did exercise the pool: players were taken, released and taken again.
    EXPECT_NE(mixed[20].Pool, mixed[120].Pool);
    EXPECT_NE(mixed[50].Pool.find(":pause"), std::string::npos);
    EXPECT_NE(mixed[212].Pool.find("Button"), std::string::npos);
}

}  // namespace
