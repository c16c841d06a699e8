// The audio mixer: named output groups, each with a volume in decibels that is exposed
// under a parameter name (SetFloat/GetFloat). Sources routed to a group are scaled by its
// volume; -80 dB is silence. The game's mixer has the groups "Music" and "Sound".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::string exposedParameter, float volumeDb)
        : _name(std::move(name)), _parameter(std::move(exposedParameter)), _volumeDb(volumeDb) {}

    const std::string& Name() const { return _name; }
    const std::string& ExposedParameter() const { return _parameter; }
    float VolumeDb() const { return _volumeDb; }
    /// The gain factor of the volume: 1 at 0 dB, 0 at -80 dB or below.
    float LinearGain() const;

private:
    friend class AudioMixer;
    std::string _name;
    std::string _parameter;
    float _volumeDb;
};

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;

    explicit AudioMixer(std::string name = "Mixer") : _name(std::move(name)) {}

    /// The game's mixer: groups "Music" and "Sound", exposed as "Music" and "Sound", at 0 dB.
    static std::shared_ptr<AudioMixer> CreateGameMixer();

    const std::string& Name() const { return _name; }
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::string exposedParameter, float volumeDb = 0.0f);
    /// Groups whose name contains the text, in the order they were added.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view text) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    /// Sets an exposed parameter (dB, clamped to [-80, 20]); false when no group exposes it.
    bool SetFloat(std::string_view parameter, float valueDb);
    /// Reads an exposed parameter; false (and `valueDb` untouched) when none has that name.
    bool GetFloat(std::string_view parameter, float& valueDb) const;

private:
    std::string _name;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
};

}  // namespace engine
