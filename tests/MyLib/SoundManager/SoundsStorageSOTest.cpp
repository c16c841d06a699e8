/*
 * Loads the sound table from its shipped file and from text written in the test, then checks both
 * the returned table and the log. The log capture is set up before each load, since faults in the
 * data are reported there while the caller still gets a table. That table holds the entries that
 * could be used, or none if the source could not be read at all.
 */
#include "MyLib/SoundManager/SoundsStorageSO.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SoundsStorageSOTest, TheShippedTableLoadsEverySoundWithoutErrors) {
    engine::LogCapture log;
    auto table = SoundsStorageSO::Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    std::set<SoundType> seen;
    for (const auto& sound : table->someSounds) {
        SCOPED_TRACE(ToString(sound.soundType));
        seen.insert(sound.soundType);
        ASSERT_FALSE(sound.audioClip.empty());
        for (const auto& clip : sound.audioClip) {
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->Length(), 0.03f);
        }
    }
    // kSoundTypeCount includes None, so this and the next line together say that every other type
    // has an entry. A type added to the enum without one fails here.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kSoundTypeCount - 1));
    EXPECT_EQ(seen.count(SoundType::None), 0u);
    for (SoundType music : {SoundType::Music_Home, SoundType::Music_Honeycomb, SoundType::Music_Hopscotch,
                            SoundType::Music_BreakingIce})
        EXPECT_TRUE(table->SoundIsMusic(music)) << ToString(music);
    EXPECT_FALSE(table->SoundIsMusic(SoundType::SFX_RG_Green_Light));
    // The green-light doll times its song by the clip's length.
    EXPECT_GT(table->GetConcreteSound(SoundType::SFX_RG_Green_Light)->audioClip[0]->Length(), 2.0f);
}

TEST(SoundsStorageSOTest, BadEntriesAreLoggedByFileEntryAndFieldAndTheRestIsKept) {
    // Entries count from 0, as in the messages. Entry 0 is good, 1 to 5 each hold at least one
    // fault, and 6 repeats the type of entry 0.
    const char* text = R"({"someSounds": [
        {"soundType": "Button", "audioClip": ["sounds/button.wav"]},
        {"soundType": "SFX_Bogus", "audioClip": []},
        {"soundType": "SFX_Jump", "audioClip": ["sounds/jump.wav"], "soundVolume": 1.5},
        {"soundType": "SFX_Fall", "audioClip": ["sounds/nope.wav", "sounds/fall.wav", 7]},
        {"soundType": "SFX_Lava", "audioClip": "sounds/lava.wav"},
        {"soundType": "Music_Home", "audioClip": ["sounds/music_home.wav"], "isMusic": "yes"},
        {"soundType": "Button", "audioClip": ["sounds/jump.wav"], "cantPause": true}
    ]})";
    engine::LogCapture log;
    auto table = SoundsStorageSO::LoadFromText("Sounds.json", text);
    const char* expected[] = {
        "Sounds.json: someSounds entry 1: field 'soundType': 'SFX_Bogus' is not a SoundType",
        "Sounds.json: someSounds entry 2 (SFX_Jump): field 'soundVolume': 1.5 is outside 0 to 1",
        "Sounds.json: someSounds entry 3 (SFX_Fall): field 'audioClip' item 0: 'sounds/nope.wav' is not a playable sound",
        "Sounds.json: someSounds entry 3 (SFX_Fall): field 'audioClip' item 2: expected a file name",
        "Sounds.json: someSounds entry 4 (SFX_Lava): field 'audioClip': expected a list of sound files",
        "Sounds.json: someSounds entry 5 (Music_Home): field 'isMusic'",
    };
    for (const char* message : expected) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message)) << message;
    // A repeated type is only a warning: the entry stays in the list, but a lookup returns the
    // earlier one.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "entry 6 (Button): a second entry for Button"));

    ASSERT_EQ(table->someSounds.size(), 3u);  // Button, SFX_Fall with its one good clip, the second Button
    const SomeSound* button = table->GetConcreteSound(SoundType::Button);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->cantPause) << "the first entry of a type wins";
    // The entry names no volume, so this is the default.
    EXPECT_FLOAT_EQ(button->soundVolume, 1.0f);
    // A bad clip costs only itself: of three items, the missing file and the number are dropped. A
    // bad field, such as the volume of 1.5 on SFX_Jump, costs the whole entry.
    EXPECT_EQ(table->GetConcreteSound(SoundType::SFX_Fall)->audioClip.size(), 1u);
    EXPECT_EQ(table->GetConcreteSound(SoundType::SFX_Jump), nullptr);
    EXPECT_FALSE(table->SoundIsMusic(SoundType::None));
}

TEST(SoundsStorageSOTest, AnUnreadableTableIsAnEmptyTableAndAnError) {
    engine::LogCapture log;
    auto missing = SoundsStorageSO::Load("NoSuchTable.json");
    // A missing file and text cut off inside the list end alike: an empty table, not null, and an
    // error naming the source.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->someSounds.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchTable.json"));
    auto broken = SoundsStorageSO::LoadFromText("Broken.json", "{\"someSounds\": [");
    EXPECT_TRUE(broken->someSounds.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Broken.json: not valid JSON"));
}

}  // namespace
