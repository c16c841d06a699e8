/*
 * Builds small WAV files byte by byte and checks what AudioClip makes of them, both from memory
 * and from disk. The Put helpers write single fields, MakeWav assembles them into a file image
 * from a WavShape, and WriteFile stores it in a temporary directory. Load checks the file and
 * learns its length at once but leaves the samples until Data() is first called, so the order of
 * checks matters for clips from disk. Refused input gives a null clip and a logged error.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "Support/TempDir.h"

namespace {

// WAV numbers are little-endian, so the lowest byte goes first: 22050, which is 0x5622, becomes 22
// 56 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Reads exactly four characters, so a tag must have at least that many. This is why "fmt " carries
// a trailing space.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// The tests fill this by position, as in {1, 2, 44100, 16, data}, so the order of the fields must
// not change. Format 1 is integer PCM and 3 is floating point.
struct WavShape {
    uint16_t Format = 1;
    uint16_t Channels = 1;
    uint32_t Rate = 22050;
    uint16_t Bits = 16;
    std::vector<uint8_t> Data;
    bool WithFmt = true;
    bool WithData = true;
    uint32_t DeclaredDataSize = UINT32_MAX;  // the data chunk's size field; default: the real size
};

std::vector<uint8_t> MakeWav(const WavShape& s) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size is left at zero, so these files decode only if the reader does not rely on
    // that field.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "LIST");  // an unknown chunk before fmt, which readers must skip
    // Chunks are padded to an even length, and the size does not count the padding. Three is
    // declared and four bytes follow; a reader that ignores the padding would look for fmt one
    // byte too early.
    Put32(b, 3);
    for (uint8_t v : {1, 2, 3, 0}) b.push_back(v);
    if (s.WithFmt) {
        PutTag(b, "fmt ");
        Put32(b, 16);
        Put16(b, s.Format);
        Put16(b, s.Channels);
        Put32(b, s.Rate);
        // Bytes per second, then bytes per frame below. For 44100 Hz stereo at 16 bits these are
        // 176400 and 4.
        Put32(b, s.Rate * s.Channels * s.Bits / 8);
        Put16(b, static_cast<uint16_t>(s.Channels * s.Bits / 8));
        Put16(b, s.Bits);
    }
    if (s.WithData) {
        PutTag(b, "data");
        Put32(b,
              s.DeclaredDataSize == UINT32_MAX ? static_cast<uint32_t>(s.Data.size()) : s.DeclaredDataSize);
        for (uint8_t v : s.Data) b.push_back(v);
    }
    return b;
}

std::vector<uint8_t> Pcm16(std::initializer_list<int16_t> samples) {
    std::vector<uint8_t> out;
    // The cast keeps the two's complement bits: -1000 becomes 0xFC18 and is stored as 18 FC.
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

std::filesystem::path WriteFile(const testsupport::TempDir& dir, const std::string& name,
                                const std::vector<uint8_t>& bytes) {
    const auto path = dir / name;
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read right after. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(AudioClipTest, DecodesPcmWavInEachSupportedShape) {
    struct Case {
        const char* Name;
        WavShape Shape;
        int Channels;
        std::vector<int16_t> Expected;
    };
    float half = 0.5f, minusOne = -1.0f;
    std::vector<uint8_t> floats(8);
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &minusOne, 4);
    // Out-of-range floats clamp; a NaN (once converted to an integer, undefined) is silence.
    std::vector<uint8_t> oddFloats(12);
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -4.0f};
    std::memcpy(oddFloats.data(), odd, sizeof odd);
    // 8-bit samples are unsigned around 128, so 255 becomes 127 * 256 and 0 becomes -128 * 256.
    // Floats are scaled by 32767 and cut toward zero: 0.5 gives 16383.5, stored as 16383.
    const Case cases[] = {
        {"mono 16-bit", {1, 1, 22050, 16, Pcm16({0, 1000, -1000, 32767})}, 1, {0, 1000, -1000, 32767}},
        {"stereo 16-bit", {1, 2, 44100, 16, Pcm16({1, 2, 3, 4})}, 2, {1, 2, 3, 4}},
        {"mono 8-bit", {1, 1, 8000, 8, {128, 255, 0}}, 1, {0, 127 << 8, -128 * 256}},
        {"mono float", {3, 1, 48000, 32, floats}, 1, {16383, -32767}},
        {"mono float, NaN and out of range", {3, 1, 48000, 32, oddFloats}, 1, {0, 32767, -32767}},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // From a file, the shape and length are known before the samples are read.
        auto fromFile = engine::AudioClip::Load(WriteFile(dir, "clip.wav", MakeWav(c.Shape)));
        ASSERT_NE(fromFile, nullptr);
        EXPECT_FALSE(fromFile->SamplesRead());
        // Samples() counts per channel, so four stereo values make a length of 2.
        EXPECT_EQ(fromFile->Samples(), c.Expected.size() / c.Channels);
        for (auto clip : {engine::AudioClip::LoadFromMemory(c.Name, MakeWav(c.Shape)), fromFile}) {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->Channels(), c.Channels);
            EXPECT_EQ(clip->Frequency(), static_cast<int>(c.Shape.Rate));
            // For the clip from disk this call is what reads the samples, so SamplesRead() can be
            // true only after it.
            EXPECT_EQ(clip->Data(), c.Expected);
            EXPECT_TRUE(clip->SamplesRead());
            EXPECT_EQ(clip->Samples(), c.Expected.size() / c.Channels);
        }
    }
}

TEST(AudioClipTest, AFileThatChangesBeforeItsSamplesAreReadPlaysAsSilenceOfTheSameLength) {
    testsupport::TempDir dir;
    const auto path = WriteFile(dir, "tone.wav", MakeWav({1, 1, 22050, 16, Pcm16({9, 9, 9, 9})}));
    auto clip = engine::AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    // The new content is only a tag, with no header or data left. The length of four was fixed at
    // load, so callers that already rely on it still get four samples.
    WriteFile(dir, "tone.wav", {'R', 'I', 'F', 'F'});
    engine::LogCapture log;
    EXPECT_EQ(clip->Data(), (std::vector<int16_t>(4, 0)));
    EXPECT_EQ(clip->Samples(), 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path.string()));
}

TEST(AudioClipTest, ATruncatedDataChunkKeepsTheSamplesThatArePresent) {
    WavShape shape{1, 1, 22050, 16, Pcm16({5, 6, 7})};
    // Only 6 bytes follow the header, so the reader has to limit the size to what is there and
    // return three samples.
    shape.DeclaredDataSize = 4000;  // claims far more than the file holds
    auto clip = engine::AudioClip::LoadFromMemory("cut.wav", MakeWav(shape));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Data(), (std::vector<int16_t>{5, 6, 7}));
}

TEST(AudioClipTest, BadFilesAreRefusedWithAnErrorNamingFileAndProblem) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Problem;
    };
    WavShape noFmt{1, 1, 22050, 16, Pcm16({1})};
    noFmt.WithFmt = false;
    WavShape noData{1, 1, 22050, 16, {}};
    noData.WithData = false;
    WavShape empty{1, 1, 22050, 16, {}};
    // Each entry breaks one thing, so the message can name a single problem. The last one starts
    // with OggS, so it is recognised as Ogg and fails only on decoding.
    const Case cases[] = {
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an OGG file"},
        {"nofmt.wav", MakeWav(noFmt), "no fmt chunk"},
        {"nodata.wav", MakeWav(noData), "no data chunk"},
        {"empty.wav", MakeWav(empty), "data chunk holds no samples"},
        {"surround.wav", MakeWav({1, 6, 48000, 16, Pcm16({1, 2, 3, 4, 5, 6})}), "only mono and stereo"},
        {"adpcm.wav", MakeWav({2, 1, 22050, 4, {1, 2}}), "unsupported sample format"},
        {"broken.ogg",
         {'O', 'g', 'g', 'S', 0, 2, 0, 0, 9, 9, 9, 9},
         "the Ogg Vorbis stream cannot be decoded"},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::LogCapture log;
        EXPECT_EQ(engine::AudioClip::LoadFromMemory(c.Name, c.Bytes), nullptr);
        // A clip from memory is reported under the name it was given, and one from disk under its
        // full path.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(c.Name) + ": " + c.Problem));
        // A file is refused at load, for the same reason, though its samples are read later.
        const auto path = WriteFile(dir, c.Name, c.Bytes);
        EXPECT_EQ(engine::AudioClip::Load(path), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path.string() + ": " + c.Problem));
    }
}

TEST(AudioClipTest, AMissingFileIsAnErrorNamingThePath) {
    engine::LogCapture log;
    EXPECT_EQ(engine::AudioClip::Load("/nonexistent/dir/boom.wav"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/dir/boom.wav"));
}

TEST(AudioClipTest, FromSamplesRejectsShapesThatCannotPlay) {
    // This valid call comes before the capture, so the three errors counted below belong to the
    // three refused calls. Three values cannot be split evenly over two channels.
    EXPECT_NE(engine::AudioClip::FromSamples("ok", {1, 2}, 2, 44100), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(engine::AudioClip::FromSamples("odd", {1, 2, 3}, 2, 44100), nullptr);
    EXPECT_EQ(engine::AudioClip::FromSamples("none", {}, 1, 44100), nullptr);
    EXPECT_EQ(engine::AudioClip::FromSamples("rate", {1}, 1, 0), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

}  // namespace
