/*
 * Checks that mixer groups are controlled through exposed parameter names, in decibels, and turn
 * that level into a linear gain. A name that is not exposed makes GetFloat and SetFloat return
 * false.
 */
#include "Engine/Audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioMixerTest, GameMixerExposesMusicAndSoundInDecibels) {
    auto mixer = engine::AudioMixer::CreateGameMixer();
    // Starts at a value the mixer would not return, so reading 0 proves that GetFloat wrote it.
    float music = 99.0f;
    ASSERT_TRUE(mixer->GetFloat("Music", music));
    EXPECT_FLOAT_EQ(music, 0.0f);

    EXPECT_TRUE(mixer->SetFloat("Sound", -12.0f));
    float sound = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("Sound", sound));
    EXPECT_FLOAT_EQ(sound, -12.0f);
    // Only the group exposing the parameter changes.
    EXPECT_FLOAT_EQ(mixer->FindMatchingGroups("Music").front()->VolumeDb(), 0.0f);

    float untouched = 5.0f;
    EXPECT_FALSE(mixer->GetFloat("Master", untouched));
    EXPECT_FLOAT_EQ(untouched, 5.0f);
    EXPECT_FALSE(mixer->SetFloat("Master", 0.0f));
}

TEST(AudioMixerTest, VolumeToGainFollowsDecibelsAndMinusEightyIsSilence) {
    engine::AudioMixer mixer;
    auto group = mixer.AddGroup("Sound", "Sound");
    // Gain is 10^(dB / 20), so -20 dB gives 0.1. From -80 dB down, zero is expected.
    const struct {
        float Db;
        float Gain;
    } cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-200.0f, 0.0f}};
    for (const auto& c : cases) {
        mixer.SetFloat("Sound", c.Db);
        EXPECT_NEAR(group->LinearGain(), c.Gain, 1e-4f) << c.Db << " dB";
    }
}

TEST(AudioMixerTest, FindMatchingGroupsKeepsTheOrderGroupsWereAdded) {
    engine::AudioMixer mixer;
    mixer.AddGroup("Sound", "Sound");
    mixer.AddGroup("Music", "Music");
    mixer.AddGroup("Music Extra", "Extra");
    auto found = mixer.FindMatchingGroups("Music");
    // "Music" also matches "Music Extra", so two groups are found.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->Name(), "Music");
    EXPECT_TRUE(mixer.FindMatchingGroups("Voice").empty());
}

}  // namespace
