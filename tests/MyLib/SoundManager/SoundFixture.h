// A headless sound manager on a small table of generated clips, built the way a scene
// would build it (fields set before it wakes).
#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "MyLib/SoundManager/SoundManager.h"

#include <memory>
#include <vector>

namespace soundtest {

// Builds a working sound manager without a scene file. Clip and Sound make the table entries; the
// Fixture constructor fills the table and the mixer, registers a template that hands both to the
// manager, and instantiates it. Tests then raise sound requests, step Rt and read the result
// through the player and mixer queries.
inline std::shared_ptr<engine::AudioClip> Clip(float seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 8000), 8000);
    return engine::AudioClip::FromSamples("clip", std::move(samples), 1, 8000);
}

inline SomeSound Sound(SoundType type, float seconds, bool isMusic = false, bool cantPause = false) {
    SomeSound s;
    s.soundType = type;
    s.soundVolume = 0.8f;
    // A single clip per entry leaves nothing to choose between, so runs are repeatable.
    s.audioClip = {Clip(seconds)};
    s.isMusic = isMusic;
    s.cantPause = cantPause;
    return s;
}

struct Options {
    float MusicDb = -3.0f;
    float SoundDb = -5.0f;
    // Can be replaced to make the manager use another player template.
    std::string Prefab = AudioSourceObject::kTemplateName;
};

class Fixture {
public:
    explicit Fixture(Options options = {}) {
        engine::SaveStore::OpenInMemory();
        Table = std::make_shared<SoundsStorageSO>();
        // The last two arguments are isMusic and cantPause: Button and SFX_Popup_Win cannot be
        // paused, and Music_Home is the only music.
        Table->someSounds = {
            Sound(SoundType::Button, 0.1f, false, true),
            Sound(SoundType::SFX_Jump, 0.3f),
            Sound(SoundType::SFX_Running, 0.5f),
            Sound(SoundType::Music_Home, 2.0f, true),
            Sound(SoundType::SFX_Popup_Win, 1.0f, false, true),
            Sound(SoundType::SFX_Fall, 1.0f),
        };
        Mixer = std::make_shared<engine::AudioMixer>();
        Mixer->AddGroup("Music", "Music", options.MusicDb);
        Mixer->AddGroup("Sound", "Sound", options.SoundDb);
        // Copied to locals so that the template holds its own references instead of the fixture's
        // address, which it could outlive.
        auto table = Table;
        auto mixer = Mixer;
        engine::Templates::Register("TestSoundManager", [table, mixer, options](engine::GameObject& root) {
            auto* manager = root.AddComponent<SoundManager>();
            manager->soundStorageSO = table;
            manager->SetMixer(mixer);
            manager->audioSourcePrefab = options.Prefab;
        });
        Root = engine::Templates::Instantiate("TestSoundManager");
        Manager = Root->GetComponent<SoundManager>();
    }

    std::vector<AudioSourceObject*> Players() const {
        std::vector<AudioSourceObject*> out;
        // Get gives null for a player that has been destroyed. The entry is kept, so callers have
        // to check each pointer.
        for (const auto& ref : Manager->AudioSourceObjects()) out.push_back(ref.Get());
        return out;
    }
    std::vector<AudioSourceObject*> PlayersOf(SoundType type) const {
        std::vector<AudioSourceObject*> out;
        for (auto* p : Players()) {
            if (p && p->IsBusy() && p->SourceSoundType() == type) out.push_back(p);
        }
        return out;
    }
    int BusyCount() const {
        int n = 0;
        // Parsed as (p && p->IsBusy()) ? 1 : 0, so a null player counts as free.
        for (auto* p : Players()) n += p && p->IsBusy() ? 1 : 0;
        return n;
    }
    float Param(const char* name) const {
        // An unlikely starting value, so a name the mixer does not know cannot pass for a real
        // level.
        float v = 1234.0f;
        Mixer->GetFloat(name, v);
        return v;
    }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the table and mixer references.
    engine::Runtime Rt;
    std::shared_ptr<SoundsStorageSO> Table;
    std::shared_ptr<engine::AudioMixer> Mixer;
    engine::GameObject* Root = nullptr;
    SoundManager* Manager = nullptr;
};

}  // namespace soundtest
