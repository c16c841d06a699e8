// One sound of the table: its type, volume, clip variants (one is picked at random per
// playback), whether it is music, and whether pause requests leave it playing.
#pragma once

#include "MyLib/SoundManager/SoundType.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

struct SomeSound {
    SoundType soundType = SoundType::None;
    float soundVolume = 1.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClip;
    bool isMusic = false;
    bool cantPause = false;
};
