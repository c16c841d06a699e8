/*
 * Turns WAV and Ogg Vorbis input into interleaved 16-bit samples by two routes. Load looks at the
 * first four bytes: a RIFF file only has its chunks walked, and a WavSamples record of where the
 * samples lie is kept for Data() to read and convert on its first call. Other files are read whole
 * and go through LoadFromMemory, which decodes at once. Both WAV routes share ReadWavLayout and
 * ConvertWavSamples, so the converter only meets formats the layout check accepted. Failures are
 * logged and give a null clip, except in Data(), which falls back to silence.
 */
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

// Builds the little-endian value byte by byte, so neither alignment nor the host's byte order
// matters. The top byte is widened to unsigned first because shifting it as an int could reach the
// sign bit.
uint32_t ReadU32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Data is interleaved, so its size is the frame count times Channels.
struct Decoded {
    std::vector<int16_t> Data;
    int Channels = 0;
    int Frequency = 0;
};

// A WAV file's bytes, wherever they are: in memory, or in a file read a piece at a time.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    /// Reads `count` bytes at `offset`; false when they are not all there.
    virtual bool Read(uint64_t offset, size_t count, uint8_t* out) = 0;
};

// Borrows the vector, which must outlive the source.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}
    uint64_t Size() const override { return _bytes.size(); }
    bool Read(uint64_t offset, size_t count, uint8_t* out) override {
        // The count is compared with what is left after the offset rather than added to it, so a
        // huge count cannot wrap round and pass. With 100 bytes and offset 96, a count of 4 passes
        // and 5 fails.
        if (offset > _bytes.size() || count > _bytes.size() - offset) return false;
        std::memcpy(out, _bytes.data() + offset, count);
        return true;
    }

private:
    const std::vector<uint8_t>& _bytes;
};

// Borrows the open stream and moves its read position on every read.
class FileSource final : public ByteSource {
public:
    FileSource(std::ifstream& in, uint64_t size) : _in(in), _size(size) {}
    uint64_t Size() const override { return _size; }
    bool Read(uint64_t offset, size_t count, uint8_t* out) override {
        if (offset > _size || count > _size - offset) return false;
        // A short read leaves the stream's fail bit set, and a seek would then do nothing, so the
        // flags are cleared first.
        _in.clear();
        _in.seekg(static_cast<std::streamoff>(offset));
        _in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
        return static_cast<size_t>(_in.gcount()) == count;
    }

private:
    std::ifstream& _in;
    uint64_t _size;
};

/// What a WAV file holds and where its samples are.
struct WavLayout {
    uint16_t Format = 0;
    uint16_t Channels = 0;
    uint16_t Bits = 0;
    uint32_t Rate = 0;
    uint64_t DataOffset = 0;
    uint64_t DataBytes = 0;
    size_t Values = 0;  // samples of all channels the data holds
};

// Reads the chunks of a WAV file without its samples; nullopt, with `problem` set to what is
// wrong, when the file cannot play.
std::optional<WavLayout> ReadWavLayout(ByteSource& source, std::string& problem) {
    const uint64_t total = source.Size();
    uint8_t head[12];
    if (total < 12 || !source.Read(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        problem = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavLayout out;
    bool data = false;
    uint64_t pos = 12;
    // Each chunk starts with a 4-byte tag and a 4-byte size. The loop condition keeps body within
    // the file, so the subtraction that gives available cannot wrap below zero.
    while (pos + 8 <= total) {
        uint8_t chunk[8];
        if (!source.Read(pos, 8, chunk)) break;
        const uint32_t size = ReadU32(chunk + 4);
        const uint64_t body = pos + 8;
        const uint64_t available = total - body;
        // The fmt and data chunks may come in either order, because what they say is judged
        // together only after the walk. Chunks with other tags are skipped.
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) {
                problem = "fmt chunk is too short";
                return std::nullopt;
            }
            uint8_t fmt[40];
            const bool extensible = size >= 40 && available >= 40;
            if (!source.Read(body, extensible ? 40 : 16, fmt)) {
                problem = "fmt chunk is too short";
                return std::nullopt;
            }
            out.Format = ReadU16(fmt);
            out.Channels = ReadU16(fmt + 2);
            out.Rate = ReadU32(fmt + 4);
            out.Bits = ReadU16(fmt + 14);
            // An extensible header keeps its real format code in the first two bytes of the
            // sub-format field, at offset 24. With an fmt chunk shorter than 40 bytes the code
            // stays 0xFFFE and is refused below.
            if (out.Format == 0xFFFE && extensible) out.Format = ReadU16(fmt + 24);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = true;
            out.DataOffset = body;
            // A truncated file keeps what it has rather than reading past its end.
            out.DataBytes = std::min<uint64_t>(size, available);
        }
        // Chunks are padded to an even length and the pad byte is not counted in size: a 5-byte
        // chunk whose body is at 44 puts the next header at 50. The 64-bit position keeps a size
        // near 4 GB from wrapping back to an earlier chunk.
        pos = body + size + (size & 1u);
    }
    // This also catches an fmt chunk that declares zero channels, which would make the remainder
    // taken below a division by zero.
    if (out.Channels == 0) {
        problem = "no fmt chunk";
        return std::nullopt;
    }
    if (!data) {
        problem = "no data chunk";
        return std::nullopt;
    }
    if (out.Channels > 2) {
        problem = "only mono and stereo are supported (" + std::to_string(out.Channels) + " channels)";
        return std::nullopt;
    }
    // The lower bound also keeps the rate from being zero, since Length() divides by it.
    if (out.Rate < 1000 || out.Rate > 192000) {
        problem = "unsupported sample rate " + std::to_string(out.Rate);
        return std::nullopt;
    }
    uint64_t values = 0;
    if (out.Format == 1 && out.Bits == 16) {
        values = out.DataBytes / 2;
    } else if (out.Format == 1 && out.Bits == 8) {
        values = out.DataBytes;
    } else if (out.Format == 3 && out.Bits == 32) {
        values = out.DataBytes / 4;
    } else {
        problem = "unsupported sample format " + std::to_string(out.Format) + " with " +
                  std::to_string(out.Bits) + " bits";
        return std::nullopt;
    }
    // Drops an incomplete last frame: 7 values in stereo become 6, so the count always divides
    // evenly by the channels.
    values -= values % out.Channels;
    if (values == 0) {
        problem = "data chunk holds no samples";
        return std::nullopt;
    }
    out.Values = static_cast<size_t>(values);
    return out;
}

/// Converts `values` samples in a checked layout to 16-bit PCM.
std::vector<int16_t> ConvertWavSamples(const uint8_t* data, size_t values, uint16_t format, uint16_t bits) {
    std::vector<int16_t> out(values);
    if (format == 1 && bits == 16) {
        for (size_t i = 0; i < values; ++i) out[i] = static_cast<int16_t>(ReadU16(data + 2 * i));
    } else if (format == 1 && bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        for (size_t i = 0; i < values; ++i)
            out[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) << 8);
    } else {
        for (size_t i = 0; i < values; ++i) {
            float f;
            std::memcpy(&f, data + 4 * i, 4);
            // A NaN passes both bounds, and converting it to an integer is undefined: it is silence.
            f = std::isnan(f) ? 0.0f : std::clamp(f, -1.0f, 1.0f);
            // Scaling by 32767 keeps 1.0 within 16 bits. The conversion drops the fraction, so 0.5
            // gives 16383.
            out[i] = static_cast<int16_t>(f * 32767.0f);
        }
    }
    return out;
}

// Relies on a layout that ReadWavLayout accepted: once 8 and 16 bits are ruled out, only 32-bit
// float is left.
size_t BytesPerValue(uint16_t bits) {
    return bits == 8 ? 1u : bits == 16 ? 2u : 4u;
}

std::optional<Decoded> DecodeWav(const std::vector<uint8_t>& bytes, std::string& problem) {
    MemorySource source(bytes);
    const auto layout = ReadWavLayout(source, problem);
    if (!layout) return std::nullopt;
    Decoded out;
    out.Channels = layout->Channels;
    out.Frequency = static_cast<int>(layout->Rate);
    // The offset and count stay inside the buffer because the layout cut DataBytes to what the
    // buffer holds.
    out.Data =
        ConvertWavSamples(bytes.data() + layout->DataOffset, layout->Values, layout->Format, layout->Bits);
    return out;
}

// The decoder allocates the output with malloc and hands it over, so both exits free it after the
// samples are copied or refused. The count it returns is in frames, not in single values.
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
        // With 6 channels, frame 2 takes values 12 and 13 of the input and writes them to 4 and 5.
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
    std::ifstream in;
    if (!Assets::OpenBinary(path, in, &why)) {
        Log::Error("Audio clip {}: {}", path.string(), why);
        return nullptr;
    }
    char magic[4] = {};
    in.read(magic, 4);
    // A file shorter than four bytes does not count as a WAV; LoadFromMemory then refuses it with
    // an error.
    const bool wav = in.gcount() == 4 && std::memcmp(magic, "RIFF", 4) == 0;
    if (!wav) {
        // Anything but a WAV file is decoded at once, as it comes.
        in.close();
        const auto text = Assets::ReadText(path, &why);
        if (!text) {
            Log::Error("Audio clip {}: {}", path.string(), why);
            return nullptr;
        }
        auto clip = LoadFromMemory(path.string(), std::vector<uint8_t>(text->begin(), text->end()));
        // LoadFromMemory uses its label as the name, and the label is the full path so that errors
        // can show it. The clip gets the bare stem here, as the WAV route does.
        if (clip) clip->_name = path.stem().string();
        return clip;
    }
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        Log::Error("Audio clip {}: the file cannot be read", path.string());
        return nullptr;
    }
    // The stream is needed only while the chunks are checked. Data() opens the file again by its
    // path, so a clip waiting to be read holds no open file.
    FileSource source(in, static_cast<uint64_t>(size));
    std::string problem;
    const auto layout = ReadWavLayout(source, problem);
    if (!layout) {
        Log::Error("Audio clip {}: {}", path.string(), problem);
        return nullptr;
    }
    // The byte count comes from Values, not DataBytes, so it leaves out an incomplete last frame
    // and matches what the converter will read.
    WavSamples pending{path, layout->DataOffset,
                       static_cast<uint64_t>(layout->Values) * BytesPerValue(layout->Bits), layout->Format,
                       layout->Bits};
    return std::shared_ptr<AudioClip>(new AudioClip(path.stem().string(), std::move(pending), layout->Values,
                                                    layout->Channels, static_cast<int>(layout->Rate)));
}

// Once the flag is set, calls return without touching the once flag. The acquire here pairs with
// the release store below, so a thread that sees true also sees the finished _data.
const std::vector<int16_t>& AudioClip::Data() const {
    if (_decoded.load(std::memory_order_acquire)) return _data;
    // Threads that arrive together wait here while one of them reads, and then share its result.
    std::call_once(_decodeOnce, [this] {
        const WavSamples& from = *_pending;
        std::vector<uint8_t> bytes(static_cast<size_t>(from.Bytes));
        std::ifstream in;
        // This text is logged when the file opens but gives too few bytes.
        std::string why = "the file is shorter than when it was loaded";
        bool read = Assets::OpenBinary(from.File, in, &why);
        if (read) {
            in.seekg(static_cast<std::streamoff>(from.Offset));
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            read = static_cast<uint64_t>(in.gcount()) == from.Bytes;
        }
        if (read) {
            _data = ConvertWavSamples(bytes.data(), _values, from.Format, from.Bits);
        } else {
            // The file changed since it was checked: the clip keeps its length and plays silence.
            Log::Error("Audio clip {}: its samples cannot be read ({}); it plays as silence",
                       from.File.string(), why);
            _data.assign(_values, 0);
        }
        // The record is dropped only after its last use, as `from` refers into it. The flag is set
        // last, because other threads may read _data as soon as it is true.
        _pending.reset();
        _decoded.store(true, std::memory_order_release);
    });
    return _data;
}

// The leading tag picks the decoder; the label's extension plays no part.
std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(const std::string& label,
                                                     const std::vector<uint8_t>& bytes) {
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

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> interleaved,
                                                  int channels, int frequency) {
    // Whole frames and a positive frequency are required because Samples() and Length() divide by
    // these values. In stereo, 5 values are refused.
    if (channels < 1 || channels > 2 || frequency <= 0 || interleaved.empty() ||
        interleaved.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("Audio clip {}: invalid samples ({} values, {} channels, {} Hz)", name, interleaved.size(),
                   channels, frequency);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

}  // namespace engine
