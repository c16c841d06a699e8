/*
 * Renders notes and noise bursts into a float buffer and saves the result as a WAV file. Sequence
 * turns beats into seconds and calls AddNote; AddNote and AddNoise compute one sample at a time
 * from a source, a filter and an envelope, and mix it in through Track::Add. Each call builds its
 * own noise and filter, so calls share nothing but the track and, rounding aside, may come in any
 * order. WriteWav comes last, because its scaling depends on the loudest sample of the finished
 * mix.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace synth {
namespace {
constexpr float kPi = 3.14159265358979f;
}

void Track::Add(long index, float value) {
    const long n = static_cast<long>(Samples.size());
    // Negative positions are dropped even in a looping track; only the far end wraps.
    if (index < 0) return;
    if (index >= n) {
        if (!Loop) return;
        // In a loop of 22050 samples, index 22060 lands on 10.
        index %= n;
    }
    Samples[static_cast<size_t>(index)] += value;
}

float Noise::Next() { return Uniform() * 2.0f - 1.0f; }

float Noise::Uniform() {
    // Zero would stay zero through these shifts, which is why the constructor replaces a zero seed
    // with 1.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never 1.
    return static_cast<float>(_state >> 8) / 16777216.0f;
}

void Biquad::SetCutoff(float cutoffHz) {
    // Keeps the cutoff between 10 and 19845 Hz, below half the sample rate, where the formulas
    // hold.
    const float f = std::clamp(cutoffHz, 10.0f, kRate * 0.45f);
    const float w = 2.0f * kPi * f / kRate;
    const float alpha = std::sin(w) / (2.0f * _q);
    const float c = std::cos(w);
    float b0, b1, b2;
    switch (_kind) {
        case Kind::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
        case Kind::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
        default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    const float a0 = 1 + alpha;
    // Only the coefficients change here. The sample history stays, so a sweep can retune the
    // filter in mid-sound.
    _b0 = b0 / a0; _b1 = b1 / a0; _b2 = b2 / a0;
    _a1 = -2 * c / a0; _a2 = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
    const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1; _x1 = x; _y2 = _y1; _y1 = y;
    return y;
}

float Envelope::At(float t, float hold) const {
    if (t < 0) return 0;
    float level;
    // With a zero attack or decay its branch is never entered, so neither division can be by zero.
    if (t < Attack) level = t / Attack;
    else if (t < Attack + Decay) level = 1.0f - (1.0f - Sustain) * (t - Attack) / Decay;
    else level = Sustain;
    if (t <= hold) return level;
    // Release from wherever the note was when it was let go.
    const float atHold = At(hold, hold + 1.0f);
    // The floor lets a zero release end at once instead of dividing by zero. The nested call above
    // returns before this point, since its time lies within its longer hold.
    const float r = (t - hold) / std::max(Release, 1e-4f);
    return r >= 1.0f ? 0.0f : atHold * (1.0f - r);
}

float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

float Oscillate(Wave wave, float phase, Noise& noise) {
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(2.0f * kPi * p);
        case Wave::Square: return p < 0.5f ? 0.8f : -0.8f;
        case Wave::Saw: return 2.0f * p - 1.0f;
        case Wave::Triangle: return 1.0f - 4.0f * std::fabs(p - 0.5f);
        case Wave::Noise: return noise.Next();
    }
    return 0;
}

void AddNote(Track& track, float start, float hold, float fromHz, float toHz, const Voice& voice) {
    Noise noise(voice.Seed);
    Biquad filter(Biquad::Kind::LowPass, voice.LowPassHz > 0 ? voice.LowPassHz : 20000.0f);
    const float length = voice.Env.Length(hold);
    const long first = static_cast<long>(start * kRate);
    const long count = static_cast<long>(length * kRate);
    float phase = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Reaches 1 at the end of the hold and stays there through the release. Halfway, 260 to
        // 720 Hz stands at about 433 Hz, the geometric mean.
        const float glide = hold > 0 ? std::min(t / hold, 1.0f) : 1.0f;
        // Glide in pitch (exponential), so sweeps sound even to the ear.
        float hz = fromHz * std::pow(toHz / fromHz, glide);
        if (voice.VibratoDepth > 0) hz *= std::pow(2.0f, voice.VibratoDepth * std::sin(2 * kPi * voice.VibratoHz * t) / 12.0f);
        // Phase is accumulated because the frequency varies; deriving it from t alone would make
        // the wave jump.
        phase += hz / kRate;
        float s = Oscillate(voice.Shape, phase, noise) * voice.Env.At(t, hold) * voice.Gain;
        if (voice.LowPassHz > 0) s = filter.Process(s);
        track.Add(first + i, s);
    }
}

void AddNoise(Track& track, float start, float hold, const Envelope& env, float gain, Biquad::Kind kind,
              float fromHz, float toHz, uint32_t seed, float q) {
    Noise noise(seed);
    Biquad filter(kind, fromHz, q);
    const long first = static_cast<long>(start * kRate);
    const long count = static_cast<long>(env.Length(hold) * kRate);
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Retunes every 32 samples, about 0.7 ms, as new coefficients cost several math calls.
        if ((i & 31) == 0) {
            const float glide = hold > 0 ? std::min(t / hold, 1.0f) : 1.0f;
            filter.SetCutoff(fromHz * std::pow(toHz / fromHz, glide));
        }
        track.Add(first + i, filter.Process(noise.Next()) * env.At(t, hold) * gain);
    }
}

void Sequence(Track& track, float bpm, const std::vector<Step>& steps, const Voice& voice, float transpose) {
    const float beat = 60.0f / bpm;
    for (const Step& s : steps) {
        // Tested before transposing, so a shift of 12 cannot turn a -1 rest into note 11.
        if (s.Midi < 0) continue;
        AddNote(track, s.Beat * beat, s.Beats * beat * 0.9f, MidiToHz(s.Midi + transpose), voice);
    }
}

bool WriteWav(const std::filesystem::path& path, Track track, float peak) {
    float max = 0;
    for (float s : track.Samples) max = std::max(max, std::fabs(s));
    // A silent track keeps a scale of 1, which avoids dividing by zero.
    const float scale = max > 0 ? peak / max : 1.0f;
    std::vector<int16_t> pcm(track.Samples.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(track.Samples[i] * scale, -1.0f, 1.0f) * 32767.0f));
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    // Writes the low byte first whatever the machine's own byte order, as WAV requires.
    auto u32 = [&](uint32_t v) { out.put(char(v & 255)).put(char((v >> 8) & 255)).put(char((v >> 16) & 255)).put(char(v >> 24)); };
    auto u16 = [&](uint16_t v) { out.put(char(v & 255)).put(char(v >> 8)); };
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    // 36 counts the header bytes after this size field: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header.
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVE", 4);
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    out.write("data", 4); u32(bytes);
    for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
    return static_cast<bool>(out);
}

}  // namespace synth
