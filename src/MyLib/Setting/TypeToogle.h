// The four switches of the settings panel and the save key of each (bool, default on).
#pragma once

#include <cstdint>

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
        case TypeToogle::TooggleMusic: return "Music";
        case TypeToogle::ToogleSound: return "Sound";
        case TypeToogle::ToogleHapic: return "Haptic";
        case TypeToogle::ToogleMasterSound: return "Master_sound";
    }
    return nullptr;
}
