// The four switches of the settings panel and the save key of each (bool, default on).
#pragma once

#include <cstdint>

#include "MyLib/MyLibSaveKeys.h"

enum class TypeToogle : int32_t {
    TooggleMusic = 0,
    ToogleSound = 1,
    ToogleHapic = 2,
    ToogleMasterSound = 3,
};

inline const char* ToString(TypeToogle type) {
    switch (type) {
        case TypeToogle::TooggleMusic: return "TooggleMusic";
        case TypeToogle::ToogleSound: return "ToogleSound";
        case TypeToogle::ToogleHapic: return "ToogleHapic";
        case TypeToogle::ToogleMasterSound: return "ToogleMasterSound";
    }
    return "?";
}

/// "Music", "Sound", "Haptic" or "Master_sound"; null for a value outside the four.
inline const char* SaveKey(TypeToogle type) {
    switch (type) {
        case TypeToogle::TooggleMusic: return MyLibSaveKeys::Music.data();
        case TypeToogle::ToogleSound: return MyLibSaveKeys::Sound.data();
        case TypeToogle::ToogleHapic: return MyLibSaveKeys::Haptic.data();
        case TypeToogle::ToogleMasterSound: return MyLibSaveKeys::MasterSound.data();
    }
    return nullptr;
}
