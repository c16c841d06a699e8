/*
 * Plays generated sine tones through AudioSource and checks either the samples captured from the
 * loopback output or the state the source reports. A test builds a Runtime, makes a source, starts
 * it and then advances simulated time by stepping, so no test waits on a real clock. Captured
 * samples are interleaved stereo and are reduced to a length by AudibleSeconds or to a loudness by
 * Peak. The preferred output is static and outlives a Runtime, so the fixture sets it around each
 * test, and the test without a device changes it before building its Runtime.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds a mono clip; 0.5 s at 48000 gives 24000 samples. The amplitude of 16000 is about half the
// 16-bit range and far above the threshold of 200 in AudibleSeconds.
std::shared_ptr<engine::AudioClip> Tone(float seconds, int rate = 48000, float hz = 440.0f) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(16000.0 * std::sin(2.0 * 3.14159265358979 * hz * i / rate));
    return engine::AudioClip::FromSamples("tone", std::move(samples), 1, rate);
}

// Seconds between the first and the last rendered frame that carries sound.
double AudibleSeconds(const std::vector<int16_t>& stereo) {
    long first = -1, last = -1;
    for (size_t i = 0; i < stereo.size() / 2; ++i) {
        // The sine itself dips under the threshold near its zero crossings, which is harmless
        // because only the first and last loud frames count, not the quiet ones between.
        if (std::abs(stereo[2 * i]) > 200 || std::abs(stereo[2 * i + 1]) > 200) {
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
        }
    }
    // Both ends are included, hence the + 1: frames 0 to 47999 are 48000 frames. Pure silence
    // gives 0.
    return first < 0 ? 0.0 : static_cast<double>(last - first + 1) / engine::AudioSystem::kLoopbackFrequency;
}

double Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widened to int, because the magnitude of -32768 does not fit in int16_t.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

class AudioPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override { engine::AudioSystem::SetPreferredOutput(engine::AudioOutput::Loopback); }
    void TearDown() override { engine::AudioSystem::SetPreferredOutput(engine::AudioOutput::Loopback); }

    engine::AudioSource* MakeSource(std::shared_ptr<engine::AudioClip> clip) {
        auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
};

TEST_F(AudioPlaybackTest, LoopbackRendersTheClipAndAPitchOfTwoHalvesItsLength) {
    for (float pitch : {1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        engine::Runtime rt;
        auto& audio = rt.GetSystem<engine::AudioSystem>();
        ASSERT_EQ(audio.Output(), engine::AudioOutput::Loopback);
        auto* source = MakeSource(Tone(1.0f));
        source->SetPitch(pitch);
        // Capture begins before Play, so the first samples of the tone are in it.
        audio.StartCapture();
        source->Play();
        int frames = 0;
        // The limit ends the loop if the source never stops; at pitch 1 the tone needs only about
        // 60 frames.
        while (source->IsPlaying() && frames < 200) {
            rt.Step(kFrame);
            ++frames;
        }
        rt.StepFrames(5);  // trailing silence
        // At pitch 2 this is 0.5 s, about 30 steps of the loop. With the 5 silent ones that makes
        // 35 steps of 48000 / 60 = 800 stereo frames, about 28000 in all.
        const double expected = 1.0 / pitch;
        EXPECT_NEAR(AudibleSeconds(audio.Captured()), expected, 0.01);
        // The source reports the end within a frame of the sound's end.
        EXPECT_NEAR(frames * kFrame, expected, kFrame + 1e-3);
        // Exactly the samples of each simulated frame were rendered.
        EXPECT_NEAR(audio.Captured().size() / 2.0, (frames + 5) * kFrame * 48000.0, 1.0);
    }
}

TEST_F(AudioPlaybackTest, GroupVolumeMuteAndVolumeScaleWhatIsHeard) {
    engine::Runtime rt;
    auto& audio = rt.GetSystem<engine::AudioSystem>();
    auto mixer = engine::AudioMixer::CreateGameMixer();
    auto* source = MakeSource(Tone(2.0f));
    source->SetLoop(true);
    source->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Sound").front());
    source->Play();
    rt.StepFrames(3);

    // Six frames are 0.1 s, or 44 cycles of the 440 Hz tone, enough to catch its crest. Each call
    // relies on StartCapture beginning empty, since samples left from a louder reading would hide
    // a drop.
    auto measure = [&] {
        audio.StartCapture();
        rt.StepFrames(6);
        audio.StopCapture();
        return Peak(audio.Captured());
    };
    const double full = measure();
    // The later checks divide by this value and compare silence with 50, so it has to be clearly
    // loud.
    ASSERT_GT(full, 5000.0);

    // In decibels: 10^(-6.0206 / 20) is 0.5, half the amplitude.
    mixer->SetFloat("Sound", -6.0206f);
    rt.StepFrames(2);  // the device ramps gain changes over its next mixes
    EXPECT_NEAR(measure() / full, 0.5, 0.05);

    mixer->SetFloat("Sound", engine::AudioMixer::kSilentDb);
    rt.StepFrames(2);
    EXPECT_LT(measure(), 50.0);
    EXPECT_TRUE(source->IsPlaying()) << "a silenced group keeps its sources playing";

    // The group goes back to full level first, so the silence measured next can only come from the
    // mute.
    mixer->SetFloat("Sound", 0.0f);
    source->SetMute(true);
    rt.StepFrames(2);
    EXPECT_LT(measure(), 50.0);
    source->SetMute(false);
    source->SetVolume(0.25f);
    rt.StepFrames(2);
    EXPECT_NEAR(measure() / full, 0.25, 0.05);
}

TEST_F(AudioPlaybackTest, PauseHoldsThePlaybackWhereItIs) {
    engine::Runtime rt;
    auto* source = MakeSource(Tone(0.5f));
    source->Play();
    rt.StepSeconds(0.2f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    const float heldAt = source->Time();
    // Longer than the 0.3 s left of the clip, so a pause that let time run on would end the
    // playback here.
    rt.StepSeconds(1.0f);
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FLOAT_EQ(source->Time(), heldAt);
    source->UnPause();
    rt.StepSeconds(0.25f);
    EXPECT_TRUE(source->IsPlaying()) << "only 0.45 s of the 0.5 s clip have played";
    rt.StepSeconds(0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioPlaybackTest, PlaybackIgnoresTheGameTimeScale) {
    engine::Runtime rt;
    engine::Time::SetTimeScale(0.0f);
    auto* source = MakeSource(Tone(0.3f));
    source->Play();
    rt.StepSeconds(0.4f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioPlaybackTest, WithoutADeviceSourcesStillKeepTime) {
    // Must precede the Runtime, whose audio system is then expected to have no device.
    engine::AudioSystem::SetPreferredOutput(engine::AudioOutput::Silent);
    engine::Runtime rt;
    ASSERT_FALSE(rt.GetSystem<engine::AudioSystem>().HasDevice());
    auto* once = MakeSource(Tone(1.0f, 22050));
    // One second at double pitch lasts 0.5 s, so the source still plays at 0.45 s and has ended at
    // 0.55 s.
    once->SetPitch(2.0f);
    auto* looped = MakeSource(Tone(0.2f, 22050));
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    rt.StepSeconds(0.45f);
    EXPECT_TRUE(once->IsPlaying());
    rt.StepSeconds(0.1f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    // After 0.55 s the 0.2 s loop has wrapped twice and stands near 0.15 s.
    EXPECT_LT(looped->Time(), 0.2f);
}

TEST_F(AudioPlaybackTest, DisablingTheObjectStopsItsSource) {
    engine::Runtime rt;
    auto* source = MakeSource(Tone(1.0f));
    source->Play();
    rt.StepFrames(2);
    source->GetGameObject()->SetActive(false);
    // Neither playing nor paused: the source is stopped, not held for a later resume.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
}

}  // namespace
