// A small deterministic synthesizer for the game's sounds: oscillators, envelopes, noise,
// biquad filters and a note sequencer writing mono 16-bit WAV files. Everything is
// computed from fixed seeds, so every build produces the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// A buffer of mono samples; a looping buffer wraps writes past its end to its start, so
/// notes ringing over the loop point continue seamlessly at the beginning.
struct Track {
    std::vector<float> Samples;
    bool Loop = false;
    explicit Track(float seconds, bool loop = false)
        : Samples(static_cast<size_t>(seconds * kRate), 0.0f), Loop(loop) {}
    void Add(long index, float value);
    float Seconds() const { return static_cast<float>(Samples.size()) / kRate; }
};

/// Deterministic white noise (xorshift).
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next();  // in [-1, 1]
    float Uniform();  // in [0, 1)
private:
    uint32_t _state;
};

/// RBJ biquad filter.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, float cutoffHz, float q = 0.707f) : _kind(kind), _q(q) { SetCutoff(cutoffHz); }
    void SetCutoff(float cutoffHz);
    float Process(float x);
private:
    Kind _kind;
    float _q;
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

/// Attack, decay, sustain level, release (seconds): the amplitude at t of a note held for `hold`.
struct Envelope {
    float Attack = 0.005f, Decay = 0.1f, Sustain = 0.7f, Release = 0.1f;
    float At(float t, float hold) const;
    float Length(float hold) const { return hold + Release; }
};

float MidiToHz(float midi);
float Oscillate(Wave wave, float phase, Noise& noise);  // phase in cycles

/// One note: a wave whose frequency may glide, shaped by an envelope, optionally filtered.
struct Voice {
    Wave Shape = Wave::Sine;
    Envelope Env;
    float Gain = 0.5f;
    float VibratoHz = 0.0f, VibratoDepth = 0.0f;  // depth in semitones
    float LowPassHz = 0.0f;                        // 0: unfiltered
    uint32_t Seed = 7;
};

/// Adds a note starting at `start` seconds, held `hold` seconds, gliding from fromHz to toHz.
void AddNote(Track& track, float start, float hold, float fromHz, float toHz, const Voice& voice);
inline void AddNote(Track& track, float start, float hold, float hz, const Voice& voice) {
    AddNote(track, start, hold, hz, hz, voice);
}
/// Adds filtered noise shaped by an envelope; the cutoff may sweep.
void AddNoise(Track& track, float start, float hold, const Envelope& env, float gain, Biquad::Kind kind,
              float fromHz, float toHz, uint32_t seed, float q = 0.707f);

/// A melody line: (beat, length in beats, midi note; a note below 0 is a rest).
struct Step {
    float Beat, Beats, Midi;
};
void Sequence(Track& track, float bpm, const std::vector<Step>& steps, const Voice& voice, float transpose = 0);

/// Scales to the given peak and writes a 16-bit mono WAV.
bool WriteWav(const std::filesystem::path& path, Track track, float peak = 0.89f);

}  // namespace synth
