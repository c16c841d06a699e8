// Decoded sound data (16-bit PCM, mono or stereo) loaded from a WAV or OGG file or made
// in code. Sources play clips; the audio system uploads each clip to the device once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Decodes a WAV (PCM 8/16-bit or float) or OGG Vorbis file. Returns null and logs an
    /// error naming the file and the problem when it cannot be read or decoded.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    /// Decodes from memory; `label` names the data in error messages.
    static std::shared_ptr<AudioClip> LoadFromMemory(const std::string& label, const std::vector<uint8_t>& bytes);
    /// A clip from interleaved samples; null when the shape is invalid.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> interleaved, int channels,
                                                  int frequency);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    /// Sample frames (one sample per channel each).
    size_t Samples() const { return _data.size() / static_cast<size_t>(_channels); }
    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(Samples()) / static_cast<float>(_frequency); }
    const std::vector<int16_t>& Data() const { return _data; }

    // ---- Used by the audio system: the device buffer of this clip ----
    uint32_t DeviceBuffer(uint64_t deviceGeneration) const {
        return deviceGeneration == _bufferGeneration ? _buffer : 0;
    }
    void SetDeviceBuffer(uint64_t deviceGeneration, uint32_t buffer) const {
        _bufferGeneration = deviceGeneration;
        _buffer = buffer;
    }

private:
    AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency)
        : _name(std::move(name)), _channels(channels), _frequency(frequency), _data(std::move(data)) {}

    std::string _name;
    int _channels = 1;
    int _frequency = 44100;
    std::vector<int16_t> _data;
    mutable uint64_t _bufferGeneration = 0;
    mutable uint32_t _buffer = 0;
};

}  // namespace engine
