#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Assets.h"

#include "Engine/Core/Log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace engine {
namespace {

uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct Decoded {
    std::vector<int16_t> Data;
    int Channels = 0;
    int Frequency = 0;
};

// Returns the decoded PCM, or sets `problem` to what was wrong with the file.
std::optional<Decoded> DecodeWav(const std::vector<uint8_t>& bytes, std::string& problem) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        problem = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = ReadU32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) {
                problem = "fmt chunk is too short";
                return std::nullopt;
            }
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = ReadU32(chunk + 12);
            bits = ReadU16(chunk + 22);
            if (format == 0xFFFE && size >= 40 && available >= 40) format = ReadU16(chunk + 32);  // extensible
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // A truncated file keeps what it has rather than reading past its end.
            dataSize = std::min<size_t>(size, available);
        }
        pos = body + size + (size & 1u);
        if (pos < body) break;  // overflow of a corrupt size
    }
    if (channels == 0) {
        problem = "no fmt chunk";
        return std::nullopt;
    }
    if (!data) {
        problem = "no data chunk";
        return std::nullopt;
    }
    if (channels > 2) {
        problem = "only mono and stereo are supported (" + std::to_string(channels) + " channels)";
        return std::nullopt;
    }
    if (rate < 1000 || rate > 192000) {
        problem = "unsupported sample rate " + std::to_string(rate);
        return std::nullopt;
    }
    Decoded out;
    out.Channels = channels;
    out.Frequency = static_cast<int>(rate);
    if (format == 1 && bits == 16) {
        const size_t n = dataSize / 2;
        out.Data.resize(n);
        for (size_t i = 0; i < n; ++i) out.Data[i] = static_cast<int16_t>(ReadU16(data + 2 * i));
    } else if (format == 1 && bits == 8) {
        out.Data.resize(dataSize);
        for (size_t i = 0; i < dataSize; ++i) out.Data[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) << 8);
    } else if (format == 3 && bits == 32) {
        const size_t n = dataSize / 4;
        out.Data.resize(n);
        for (size_t i = 0; i < n; ++i) {
            float f;
            std::memcpy(&f, data + 4 * i, 4);
            // A NaN passes both bounds, and converting it to an integer is undefined: it is silence.
            f = std::isnan(f) ? 0.0f : std::clamp(f, -1.0f, 1.0f);
            out.Data[i] = static_cast<int16_t>(f * 32767.0f);
        }
    } else {
        problem = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    out.Data.resize(out.Data.size() - out.Data.size() % channels);
    if (out.Data.empty()) {
        problem = "data chunk holds no samples";
        return std::nullopt;
    }
    return out;
}

std::optional<Decoded> DecodeOgg(const std::vector<uint8_t>& bytes, std::string& problem) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    if (frames <= 0 || !output || channels < 1) {
        if (output) std::free(output);
        problem = "the Ogg Vorbis stream cannot be decoded";
        return std::nullopt;
    }
    Decoded out;
    out.Frequency = rate;
    if (channels <= 2) {
        out.Channels = channels;
        out.Data.assign(output, output + static_cast<size_t>(frames) * channels);
    } else {
        // Fold surround down to its first two channels rather than refuse the clip.
        out.Channels = 2;
        out.Data.resize(static_cast<size_t>(frames) * 2);
        for (int i = 0; i < frames; ++i) {
            out.Data[2 * i] = output[i * channels];
            out.Data[2 * i + 1] = output[i * channels + 1];
        }
    }
    std::free(output);
    return out;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    std::string why;
    const auto text = Assets::ReadText(path, &why);
    if (!text) {
        Log::Error("Audio clip {}: {}", path.string(), why);
        return nullptr;
    }
    std::vector<uint8_t> bytes(text->begin(), text->end());
    auto clip = LoadFromMemory(path.string(), bytes);
    if (clip) clip->_name = path.stem().string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(const std::string& label, const std::vector<uint8_t>& bytes) {
    std::string problem;
    std::optional<Decoded> decoded;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        decoded = DecodeOgg(bytes, problem);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        decoded = DecodeWav(bytes, problem);
    } else {
        problem = "neither a WAV nor an OGG file";
    }
    if (!decoded) {
        Log::Error("Audio clip {}: {}", label, problem);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(label, std::move(decoded->Data), decoded->Channels, decoded->Frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> interleaved, int channels,
                                                  int frequency) {
    if (channels < 1 || channels > 2 || frequency <= 0 || interleaved.empty() ||
        interleaved.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("Audio clip {}: invalid samples ({} values, {} channels, {} Hz)", name, interleaved.size(),
                   channels, frequency);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

}  // namespace engine
