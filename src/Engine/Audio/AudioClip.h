// Sound data (16-bit PCM, mono or stereo) loaded from a WAV or OGG file or made in code.
// Sources play clips; the audio system uploads each clip to the device once. A WAV file is
// checked whole at load (its shape, length and every reason it cannot play) but its samples
// are read and converted only when first asked for, so a run that never mixes never
// decodes them.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Decodes a WAV (PCM 8/16-bit or float) or OGG Vorbis file. Returns null and logs an
    /// error naming the file and the problem when it cannot be read or decoded.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    /// Decodes from memory; `label` names the data in error messages.
    static std::shared_ptr<AudioClip> LoadFromMemory(const std::string& label,
                                                     const std::vector<uint8_t>& bytes);
    /// A clip from interleaved samples; null when the shape is invalid.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> interleaved,
                                                  int channels, int frequency);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    /// Sample frames (one sample per channel each).
    size_t Samples() const { return _values / static_cast<size_t>(_channels); }
    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(Samples()) / static_cast<float>(_frequency); }
    /// The interleaved samples, read from the file on the first call for a clip loaded from one.
    const std::vector<int16_t>& Data() const;
    /// Whether the samples are in memory yet.
    bool SamplesRead() const { return _decoded.load(std::memory_order_acquire); }

    // ---- Used by the audio system: the device buffer of this clip ----
    uint32_t DeviceBuffer(uint64_t deviceGeneration) const {
        return deviceGeneration == _bufferGeneration ? _buffer : 0;
    }
    void SetDeviceBuffer(uint64_t deviceGeneration, uint32_t buffer) const {
        _bufferGeneration = deviceGeneration;
        _buffer = buffer;
    }

    /// Where a WAV file's samples lie, for reading them later.
    struct WavSamples {
        std::filesystem::path File;
        uint64_t Offset = 0;
        uint64_t Bytes = 0;
        uint16_t Format = 1;
        uint16_t Bits = 16;
    };

private:
    AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency)
        : _name(std::move(name)),
          _channels(channels),
          _frequency(frequency),
          _values(data.size()),
          _data(std::move(data)) {}
    AudioClip(std::string name, WavSamples pending, size_t values, int channels, int frequency)
        : _name(std::move(name)),
          _channels(channels),
          _frequency(frequency),
          _values(values),
          _pending(std::make_unique<WavSamples>(std::move(pending))),
          _decoded(false) {}

    std::string _name;
    int _channels = 1;
    int _frequency = 44100;
    size_t _values = 0;  // samples of all channels, known before they are read
    mutable std::vector<int16_t> _data;
    mutable std::unique_ptr<WavSamples> _pending;
    mutable std::once_flag _decodeOnce;
    mutable std::atomic<bool> _decoded{true};
    mutable uint64_t _bufferGeneration = 0;
    mutable uint32_t _buffer = 0;
};

}  // namespace engine
