// Sound files as the audio loader reads them: any bytes must decode to a clip or fail with a
// logged error, never read or write outside the buffer.
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    const std::vector<uint8_t> bytes(data, data + size);
    engine::AudioClip::LoadFromMemory("fuzz.wav", bytes);
    return 0;
}
