// The sound table: every SomeSound of the app, read from assets/SoundsStorageSO.json.
// A bad entry or clip is logged (file, entry, field) and left out; the rest still plays.
#pragma once

#include "MyLib/SoundManager/SomeSound.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SoundsStorageSO {
public:
    std::vector<SomeSound> someSounds;

    /// Reads the table from the assets folder; never null (an unreadable file gives an empty table).
    static std::shared_ptr<SoundsStorageSO> Load(const std::string& relative = "SoundsStorageSO.json");
    /// Reads a table from text, as if it were the named file.
    static std::shared_ptr<SoundsStorageSO> LoadFromText(const std::string& fileLabel, const std::string& text);

    /// The first entry of that type, or null.
    const SomeSound* GetConcreteSound(SoundType type) const;
    /// True when some entry of that type is music; a type without an entry is a sound effect.
    bool SoundIsMusic(SoundType type) const;

    /// Raises SoundManager::PlayAudio (for editor-style bindings).
    void SomeSoundPlay(SoundType type) const;
    /// Raises SoundManager::PlayAudioLoop.
    void SomeSoundPlayContinuous(SoundType type, std::function<bool()> condition) const;
};
