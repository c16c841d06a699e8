/*
 * Builds the sound table from JSON and answers lookups on it. Both loaders make an empty table,
 * open a reader and let ReadTable append the entries that pass its checks. Errors are caught at
 * three levels, file, list and entry, so a failure costs only the part it concerns. The play
 * helpers raise the manager's events instead of calling it.
 */
#include "MyLib/SoundManager/SoundsStorageSO.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Assets.h"
#include "Engine/Core/Catalog.h"
#include "Engine/Core/Log.h"
#include "MyLib/SoundManager/SoundManager.h"

#include <fmt/format.h>

namespace {

void ReadTable(const engine::CatalogReader& reader, SoundsStorageSO& table) {
    std::vector<engine::CatalogEntry> entries;
    try {
        entries = reader.Root().Array("someSounds");
    } catch (const engine::CatalogError& e) {
        engine::Log::Error("{}", e.what());
        return;
    }
    for (const auto& raw : entries) {
        try {
            SomeSound sound;
            const std::string typeName = raw.String("soundType");
            const auto type = SoundTypeFromString(typeName);
            // Fail has to leave by throwing, because type is dereferenced just below.
            if (!type) raw.Fail("soundType", fmt::format("'{}' is not a SoundType", typeName));
            const engine::CatalogEntry entry = raw.Named(typeName);
            sound.soundType = *type;
            sound.soundVolume = entry.Float("soundVolume", 1.0f);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // rejected too.
            if (!(sound.soundVolume >= 0.0f && sound.soundVolume <= 1.0f))
                entry.Fail("soundVolume", fmt::format("{} is outside 0 to 1", sound.soundVolume));
            sound.isMusic = entry.Bool("isMusic", false);
            sound.cantPause = entry.Bool("cantPause", false);
            // A missing field becomes a null value, which the array check below then rejects.
            const auto& clips = entry.Json().contains("audioClip") ? entry.Json()["audioClip"] : nlohmann::json();
            if (!clips.is_array()) entry.Fail("audioClip", "expected a list of sound files");
            for (size_t i = 0; i < clips.size(); ++i) {
                if (!clips[i].is_string()) {
                    engine::Log::Error("{}: field 'audioClip' item {}: expected a file name", entry.Where(), i);
                    // Only this clip is dropped. An entry left with no clips is still added, and
                    // playing it does nothing.
                    continue;
                }
                const std::string file = clips[i].get<std::string>();
                auto clip = engine::AudioClip::Load(engine::Assets::Path(file));
                if (!clip) {
                    // The clip's own error says why; this names where the table asked for it.
                    engine::Log::Error("{}: field 'audioClip' item {}: '{}' is not a playable sound", entry.Where(), i,
                                       file);
                    continue;
                }
                sound.audioClip.push_back(std::move(clip));
            }
            // The duplicate is stored all the same. GetConcreteSound stops at the first entry, but
            // SoundIsMusic looks at all of them, so a duplicate marked as music makes the type
            // music.
            if (table.GetConcreteSound(sound.soundType))
                engine::Log::Warning("{}: a second entry for {}; the first one is used", entry.Where(), typeName);
            table.someSounds.push_back(std::move(sound));
        } catch (const engine::CatalogError& e) {
            // Caught inside the loop, so reading goes on with the next entry.
            engine::Log::Error("{}", e.what());
        }
    }
}

}  // namespace

std::shared_ptr<SoundsStorageSO> SoundsStorageSO::Load(const std::string& relative) {
    auto table = std::make_shared<SoundsStorageSO>();
    try {
        engine::CatalogReader reader(relative);
        ReadTable(reader, *table);
    } catch (const engine::CatalogError& e) {
        // Reached when the reader cannot be made; the table is then returned empty.
        engine::Log::Error("{}", e.what());
    }
    return table;
}

std::shared_ptr<SoundsStorageSO> SoundsStorageSO::LoadFromText(const std::string& fileLabel, const std::string& text) {
    auto table = std::make_shared<SoundsStorageSO>();
    try {
        engine::CatalogReader reader(fileLabel, text);
        ReadTable(reader, *table);
    } catch (const engine::CatalogError& e) {
        engine::Log::Error("{}", e.what());
    }
    return table;
}

const SomeSound* SoundsStorageSO::GetConcreteSound(SoundType type) const {
    for (const auto& sound : someSounds) {
        if (sound.soundType == type) return &sound;
    }
    return nullptr;
}

bool SoundsStorageSO::SoundIsMusic(SoundType type) const {
    for (const auto& sound : someSounds) {
        // An entry that is not music does not end the search; a later one of the same type may be.
        if (sound.soundType == type && sound.isMusic) return true;
    }
    return false;
}

// Takes effect only while a manager is subscribed to the event.
void SoundsStorageSO::SomeSoundPlay(SoundType type) const { SoundManager::PlayAudio.Raise(type); }

void SoundsStorageSO::SomeSoundPlayContinuous(SoundType type, std::function<bool()> condition) const {
    SoundManager::PlayAudioLoop.Raise(type, std::move(condition));
}
