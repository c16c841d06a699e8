/*
 * Keeps group volumes in decibels and turns them into gain factors on request. SetFloat and
 * GetFloat find groups by exposed parameter, FindMatchingGroups by name, and the groups are
 * shared, so a volume change reaches whoever holds the group at its next LinearGain call.
 */
#include "Engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Every 20 dB is a factor of ten: -20 dB gives 0.1. The formula would still give 0.0001 at -80 dB,
// so silence is a case of its own.
float AudioMixerGroup::LinearGain() const {
    if (_volumeDb <= AudioMixer::kSilentDb) return 0.0f;
    return std::pow(10.0f, _volumeDb / 20.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::CreateGameMixer() {
    auto mixer = std::make_shared<AudioMixer>("GameMixer");
    mixer->AddGroup("Music", "Music", 0.0f);
    mixer->AddGroup("Sound", "Sound", 0.0f);
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::string exposedParameter, float volumeDb) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), std::move(exposedParameter), volumeDb);
    _groups.push_back(group);
    return group;
}

// The match is case-sensitive, and an empty text matches every group.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view text) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& group : _groups) {
        if (group->Name().find(text) != std::string::npos) out.push_back(group);
    }
    return out;
}

// Sets every group that shares the parameter, while GetFloat reports the first one.
bool AudioMixer::SetFloat(std::string_view parameter, float valueDb) {
    bool found = false;
    for (auto& group : _groups) {
        if (group->_parameter == parameter) {
            group->_volumeDb = std::clamp(valueDb, kSilentDb, 20.0f);
            found = true;
        }
    }
    return found;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& valueDb) const {
    for (const auto& group : _groups) {
        if (group->_parameter == parameter) {
            valueDb = group->_volumeDb;
            return true;
        }
    }
    return false;
}

}  // namespace engine
