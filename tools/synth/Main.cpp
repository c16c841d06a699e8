// Generates every sound of the game into one folder: `feather_synth <out-dir>`.
// Each recipe below is a short score for the synthesizer in Synth.h.
#include "Synth.h"

#include <cmath>
#include <cstdio>
#include <map>

using namespace synth;
using K = Biquad::Kind;

namespace {

// Braces give attack, decay, sustain and release. Sustain is zero, so a long-held note dies away
// after 0.003 s plus the decay, whatever its hold. A shorter hold cuts the decay: Pluck(0.3f) held
// for 0.06 s has only fallen to 1 - 0.057 / 0.3 = 0.81, and the 0.05 s release fades it out from
// there.
Envelope Pluck(float decay = 0.25f) { return {0.003f, decay, 0.0f, 0.05f}; }
// The 0.8 sustain keeps a note sounding for as long as it is held, so here the hold sets the
// length. The 0.2 s release comes on top of the hold.
Envelope Pad(float attack = 0.05f) { return {attack, 0.2f, 0.8f, 0.2f}; }

Track Button() {
    Track t(0.09f);
    AddNote(t, 0, 0.0f, 1400, 900, {Wave::Sine, {0.001f, 0.05f, 0.0f, 0.03f}, 0.8f});
    AddNoise(t, 0, 0.0f, {0.0005f, 0.01f, 0.0f, 0.01f}, 0.3f, K::HighPass, 3000, 3000, 11);
    return t;
}

Track GameStart() {
    Track t(0.9f);
    const float notes[] = {72, 76, 79, 84};
    // Starts are 0.1 s apart and the first three notes last 0.06 + 0.05 = 0.11 s, so each laps
    // slightly into the next. Only the last one is held for 0.3 s.
    for (int i = 0; i < 4; ++i)
        AddNote(t, i * 0.1f, i == 3 ? 0.3f : 0.06f, MidiToHz(notes[i]), {Wave::Square, Pluck(0.3f), 0.35f, 0, 0, 4000});
    // Starts with the last note of the run (i = 3) and shares its hold, 84 - 60 = 24 semitones or
    // two octaves below it.
    AddNote(t, 0.3f, 0.3f, MidiToHz(60), {Wave::Triangle, Pad(0.01f), 0.5f});
    return t;
}

Track GameWin() {
    Track t(1.6f);
    Voice lead{Wave::Square, Pluck(0.35f), 0.3f, 0, 0, 5000};
    Sequence(t, 180, {{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 84}, {4, 0.5f, 83}, {4.5f, 2.5f, 84}}, lead);
    Voice pad{Wave::Triangle, Pad(0.02f), 0.3f};
    // Beat 4 in seconds, 4 * 60 / 180 = 1.33. The 180 repeats the tempo given to Sequence above,
    // so both must change together.
    AddNote(t, 4 * 60.0f / 180, 0.8f, MidiToHz(64), pad);
    AddNote(t, 4 * 60.0f / 180, 0.8f, MidiToHz(67), pad);
    AddNote(t, 4 * 60.0f / 180, 0.8f, MidiToHz(48), {Wave::Triangle, Pad(0.01f), 0.5f});
    return t;
}

Track PopupWin() {
    Track t(1.0f);
    // Two rising runs in steps of four semitones: i = 0 to 3 gives 72, 76, 80, 84, and i = 4 to 7
    // gives 84, 88, 92, 96 because i / 4 adds an octave.
    for (int i = 0; i < 8; ++i)
        AddNote(t, i * 0.05f, 0.02f, MidiToHz(84 + (i % 4) * 4 + (i / 4) * 12 - 12), {Wave::Triangle, Pluck(0.4f), 0.3f});
    // 0.4 s is the next slot after eight notes spaced 0.05 s apart, and 96 repeats the top note of
    // the run.
    AddNote(t, 0.4f, 0.1f, MidiToHz(96), {Wave::Sine, Pluck(0.5f), 0.3f, 6, 0.2f});
    return t;
}

Track Running() {
    // Four soft footsteps per half-second loop.
    Track t(0.5f, true);
    for (int i = 0; i < 4; ++i)
        AddNoise(t, i * 0.125f, 0.0f, {0.002f, 0.05f, 0.0f, 0.02f}, i % 2 ? 0.6f : 0.8f, K::LowPass, 900, 500, 20 + i);
    return t;
}

Track Jump() {
    Track t(0.35f);
    // AddNote completes a glide at the end of the hold, so the pitch climbs from 260 to 720 Hz in
    // 0.2 s and stays at 720 Hz through the 0.1 s release.
    AddNote(t, 0, 0.2f, 260, 720, {Wave::Square, {0.002f, 0.25f, 0.2f, 0.1f}, 0.4f, 0, 0, 2500});
    return t;
}

Track ChickenSuccess() {
    Track t(0.9f);
    // Two clucks, then a happy two-note "ta-da".
    for (int i = 0; i < 2; ++i)
        AddNote(t, i * 0.12f, 0.05f, 900, 550, {Wave::Saw, {0.002f, 0.06f, 0.0f, 0.02f}, 0.4f, 30, 1.5f, 2500});
    AddNote(t, 0.3f, 0.08f, MidiToHz(79), {Wave::Square, Pluck(0.2f), 0.3f, 0, 0, 4000});
    AddNote(t, 0.42f, 0.25f, MidiToHz(84), {Wave::Square, Pluck(0.4f), 0.3f, 0, 0, 4000});
    return t;
}

Track CandyCrack(uint32_t seed, float gain) {
    Track t(0.35f);
    Noise pick(seed);
    for (int i = 0; i < 5; ++i)
        AddNoise(t, pick.Uniform() * 0.08f, 0.0f, {0.0005f, 0.03f + pick.Uniform() * 0.04f, 0, 0.01f}, gain, K::BandPass,
                 2500 + pick.Uniform() * 3000, 2000, seed + i, 1.5f);
    AddNoise(t, 0, 0.0f, {0.001f, 0.02f, 0, 0.01f}, gain, K::HighPass, 5000, 5000, seed + 99);
    return t;
}

Track PopupLose() {
    Track t(1.8f);
    Voice trombone{Wave::Saw, Pad(0.03f), 0.4f, 5, 0.3f, 1200};
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) AddNote(t, i * 0.3f, 0.22f, MidiToHz(notes[i]), trombone);
    // The three notes above are already rendered with the smaller depth, so this changes only the
    // final note.
    trombone.VibratoDepth = 0.5f;
    // MIDI numbers may be fractional: 64 to 62.5 droops by one and a half semitones. The release
    // ends at 0.9 + 0.6 + 0.2 = 1.7 s, inside the 1.8 s track.
    AddNote(t, 0.9f, 0.6f, MidiToHz(64), MidiToHz(62.5f), trombone);
    return t;
}

Track GlassBroke() {
    Track t(1.0f);
    // The cutoff reaches 6000 Hz at the end of the 0.02 s hold and stays there. The level is then
    // still about 0.94, and the 0.1 s release fades it, so the 0.3 s decay is cut short.
    AddNoise(t, 0, 0.02f, {0.001f, 0.3f, 0.0f, 0.1f}, 0.6f, K::HighPass, 3000, 6000, 31);
    Noise pick(77);
    for (int i = 0; i < 18; ++i)
        AddNote(t, pick.Uniform() * 0.4f, 0.0f, 2000 + pick.Uniform() * 5000,
                {Wave::Sine, {0.001f, 0.1f + pick.Uniform() * 0.3f, 0, 0.05f}, 0.15f});
    return t;
}

Track Fall() {
    Track t(1.0f);
    AddNote(t, 0, 0.7f, 1300, 180, {Wave::Sine, {0.01f, 0.1f, 0.8f, 0.05f}, 0.5f});
    AddNote(t, 0.72f, 0.0f, 120, 50, {Wave::Sine, {0.001f, 0.2f, 0, 0.05f}, 0.9f});
    AddNoise(t, 0.72f, 0.0f, {0.001f, 0.1f, 0, 0.05f}, 0.4f, K::LowPass, 400, 200, 41);
    return t;
}

Track Splash() {
    Track t(1.1f);
    AddNoise(t, 0, 0.15f, {0.01f, 0.5f, 0.0f, 0.3f}, 0.8f, K::LowPass, 6000, 800, 51);
    Noise pick(52);
    for (int i = 0; i < 10; ++i) {
        // Stored because both ends of the glide need the same draw: a drop starting at 500 Hz
        // rises to 900 Hz.
        const float hz = 400 + pick.Uniform() * 900;
        AddNote(t, 0.15f + pick.Uniform() * 0.6f, 0.03f, hz, hz * 1.8f, {Wave::Sine, Pluck(0.04f), 0.2f});
    }
    return t;
}

Track Earthquake() {
    Track t(2.2f);
    // A gain above 1 can stand in a float buffer, since WriteWav scales the finished track to its
    // peak; it only sets the balance against the tone below. Hold plus release, 1.6 + 0.6 s, fills
    // the 2.2 s track exactly.
    AddNoise(t, 0, 1.6f, {0.3f, 0.2f, 0.9f, 0.6f}, 1.5f, K::LowPass, 120, 90, 61);
    AddNote(t, 0, 1.6f, 42, 38, {Wave::Sine, {0.3f, 0.2f, 0.8f, 0.6f}, 0.5f, 6, 0.8f});
    return t;
}

Track Lava() {
    // A bubbling bed for a three-second loop.
    Track t(3.0f, true);
    // With no attack, decay or release and a sustain of 1, the level is flat. The hold equals the
    // loop length, so the bed covers the loop once and neither fades nor overlaps itself at the
    // loop point.
    AddNoise(t, 0, 3.0f, {0.0f, 0.0f, 1.0f, 0.0f}, 0.25f, K::LowPass, 300, 300, 71);
    Noise pick(72);
    for (int i = 0; i < 14; ++i) {
        const float hz = 120 + pick.Uniform() * 200;
        // A bubble lasts 0.04 + 0.05 = 0.09 s, so one that starts just before 3.0 s runs past the
        // end and its tail wraps to the start of the loop.
        AddNote(t, pick.Uniform() * 3.0f, 0.04f, hz, hz * 2.2f, {Wave::Sine, Pluck(0.06f), 0.5f});
    }
    return t;
}

Track LavaBurn() {
    Track t(1.3f);
    AddNoise(t, 0, 0.5f, {0.01f, 0.3f, 0.5f, 0.5f}, 0.6f, K::HighPass, 4000, 2500, 81);
    AddNote(t, 0, 0.6f, 200, 60, {Wave::Triangle, {0.01f, 0.3f, 0.4f, 0.3f}, 0.5f});
    return t;
}

Track TugDrop() {
    Track t(0.9f);
    AddNoise(t, 0, 0.45f, {0.1f, 0.3f, 0.5f, 0.05f}, 0.6f, K::BandPass, 600, 2500, 91, 2.0f);
    AddNote(t, 0.5f, 0.0f, 110, 45, {Wave::Sine, {0.001f, 0.25f, 0, 0.05f}, 1.0f});
    return t;
}

// Tension acts in three places: it widens the upward glide of each grain, raises the low-pass
// cutoff, and above 0.2 adds a bed of noise. The seed fixes the timing and pitch of the grains,
// and seconds is also the loop length.
Track RopeCreak(float baseHz, float seconds, uint32_t seed, float tension) {
    // Irregular frictional grains, the "creak" of fibres under load.
    Track t(seconds, true);
    Noise pick(seed);
    // The gap between starts is drawn from 0.09 to 0.21 s, while a grain lasts 0.09 to 0.17 s with
    // its release, so neighbours may overlap or leave a silence. The last grain may wrap round the
    // loop.
    for (float at = 0; at < seconds; at += 0.09f + pick.Uniform() * 0.12f) {
        // The factor runs from 0.8 to 1.3, so a base of 140 Hz gives grains from 112 to 182 Hz.
        // With tension 0.05 each one then glides up by 5 percent, under a cutoff of 1200 + 75 =
        // 1275 Hz.
        const float hz = baseHz * (0.8f + pick.Uniform() * 0.5f);
        AddNote(t, at, 0.05f + pick.Uniform() * 0.08f, hz, hz * (1.0f + tension),
                {Wave::Saw, {0.01f, 0.05f, 0.6f, 0.04f}, 0.3f, 25, 0.8f, 1200 + 1500 * tension});
    }
    // Of the two ropes in main, only the one with tension 0.4 gets this bed. Its envelope is flat
    // and its hold spans the whole loop.
    if (tension > 0.2f) AddNoise(t, 0, seconds, {0, 0, 1, 0}, 0.15f, K::BandPass, 900, 900, seed + 5, 3.0f);
    return t;
}

Track RgDie() {
    Track t(1.0f);
    AddNoise(t, 0, 0.0f, {0.0005f, 0.25f, 0, 0.05f}, 1.0f, K::LowPass, 3000, 3000, 101);
    AddNote(t, 0.05f, 0.5f, MidiToHz(64), MidiToHz(52), {Wave::Square, {0.01f, 0.2f, 0.6f, 0.2f}, 0.3f, 0, 0, 1500});
    return t;
}

Track RgScan() {
    Track t(1.3f);
    // This sweep ends at 0.5 + 0.05 = 0.55 s, just when the next one starts from the same 1500 Hz,
    // so the pitch turns round without a gap. Changing either time means moving the other.
    AddNote(t, 0, 0.5f, 600, 1500, {Wave::Sine, {0.02f, 0.1f, 0.8f, 0.05f}, 0.4f, 18, 0.5f});
    AddNote(t, 0.55f, 0.55f, 1500, 600, {Wave::Sine, {0.02f, 0.1f, 0.8f, 0.15f}, 0.4f, 18, 0.5f});
    AddNote(t, 0, 1.1f, 90, {Wave::Square, {0.05f, 0.1f, 0.5f, 0.15f}, 0.15f, 0, 0, 400});
    return t;
}

Track GreenLightTune() {
    // The doll's song: a plain sing-song phrase of ten syllables, about 4.5 seconds.
    Track t(4.6f);
    const std::vector<Step> tune = {{0, 1, 72},  {1, 1, 77},  {2, 1, 77}, {3, 0.5f, 77}, {3.5f, 0.5f, 74},
                                    {4, 1, 77},  {5, 1, 77},  {6, 1, 72}, {7, 1, 74},   {8, 2, 77}};
    Sequence(t, 140, tune, {Wave::Triangle, {0.01f, 0.1f, 0.7f, 0.1f}, 0.5f, 5, 0.15f});
    // Doubles the tune 12 semitones, one octave, higher. Both passes use the same steps and tempo,
    // which keeps them aligned.
    Sequence(t, 140, tune, {Wave::Sine, Pluck(0.3f), 0.2f}, 12);
    return t;
}

Track HoneycombFail() {
    Track t(0.6f);
    Track crack = CandyCrack(111, 0.7f);
    // Mixes the finished 0.35 s crack in from time zero, sample for sample. It is shorter than the
    // 0.6 s track, so Add drops nothing.
    for (size_t i = 0; i < crack.Samples.size(); ++i) t.Add(static_cast<long>(i), crack.Samples[i]);
    AddNote(t, 0.1f, 0.3f, 140, 110, {Wave::Square, {0.005f, 0.05f, 0.8f, 0.08f}, 0.3f, 0, 0, 900});
    return t;
}

Track NeedleDraw() {
    // A scratchy, wavering needle on sugar, looped while drawing.
    Track t(1.0f, true);
    Noise pick(121);
    // Grains start every 0.04 s and last 0.03 + 0.01 s, so each ends as the next begins. Gain and
    // both ends of the filter sweep are drawn anew for each grain, and the start time goes into
    // the seed so that no two grains repeat the same noise.
    for (float at = 0; at < 1.0f; at += 0.04f)
        AddNoise(t, at, 0.03f, {0.005f, 0.01f, 0.8f, 0.01f}, 0.2f + pick.Uniform() * 0.3f, K::BandPass,
                 3000 + pick.Uniform() * 2500, 3000 + pick.Uniform() * 2500, 122 + static_cast<uint32_t>(at * 100), 4.0f);
    return t;
}

// ---- Music: seamless loops ----

void Drums(Track& t, float bpm, int bars, bool busy) {
    const float beat = 60.0f / bpm;
    // Counts beats, four to a bar, so bars must agree with the length of the track. Eight bars at
    // 120 bpm run from b = 0 to 31, the last beat starting at 15.5 s of 16.
    for (int b = 0; b < bars * 4; ++b) {
        const float at = b * beat;
        if (b % 2 == 0) AddNote(t, at, 0.0f, 140, 45, {Wave::Sine, {0.001f, 0.15f, 0, 0.03f}, 0.7f});  // kick
        else AddNoise(t, at, 0.0f, {0.001f, 0.12f, 0, 0.03f}, 0.35f, K::BandPass, 1800, 1800, 200 + b, 0.8f);  // snare
        AddNoise(t, at + beat / 2, 0.0f, {0.001f, 0.03f, 0, 0.01f}, 0.15f, K::HighPass, 7000, 7000, 300 + b);  // hat
        if (busy) AddNoise(t, at, 0.0f, {0.001f, 0.02f, 0, 0.01f}, 0.1f, K::HighPass, 8000, 8000, 400 + b);
    }
}

// Each entry of bars is one bar of four beats: its first number is the bass note, the rest form
// the chord. An entry must hold at least the bass note, because element 0 is read unconditionally.
void Chords(Track& t, float bpm, const std::vector<std::vector<float>>& bars, const Voice& voice, const Voice& bass) {
    const float bar = 4 * 60.0f / bpm;
    for (size_t i = 0; i < bars.size(); ++i) {
        // Starts at 1 to leave out the bass note. The chord is held for 92 percent of the bar, and
        // its release carries it towards the next one.
        for (size_t n = 1; n < bars[i].size(); ++n) AddNote(t, i * bar, bar * 0.92f, MidiToHz(bars[i][n]), voice);
        const float root = bars[i][0];
        // Four bass notes per bar, with the third raised by 7 semitones, a fifth: a root of 36
        // plays 36, 36, 43, 36.
        for (int q = 0; q < 4; ++q) AddNote(t, i * bar + q * bar / 4, bar / 4 * 0.7f, MidiToHz(root + (q == 2 ? 7 : 0)), bass);
    }
}

Track MusicHome() {
    const float bpm = 120;
    // The length must match the bars written below: 32 beats of 0.5 s make 16 s. A shorter buffer
    // would fold the last notes over the opening, and a longer one would leave a hole at the loop
    // point.
    Track t(8 * 4 * 60.0f / bpm, true);  // 8 bars, 16 s
    Drums(t, bpm, 8, false);
    const std::vector<std::vector<float>> prog = {{36, 60, 64, 67}, {43, 59, 62, 67}, {45, 60, 64, 69}, {41, 60, 65, 69},
                                                  {36, 60, 64, 67}, {43, 59, 62, 67}, {41, 60, 65, 69}, {43, 59, 62, 65}};
    // A bar lasts 2 s, so a chord is held for 1.84 s and is gone at 2.04 s. Each chord therefore
    // laps 0.04 s into the next, and the last one wraps into the first.
    Chords(t, bpm, prog, {Wave::Triangle, Pad(0.02f), 0.12f}, {Wave::Square, Pluck(0.2f), 0.25f, 0, 0, 600});
    // Beats count from the start of the loop, not of the bar. Each row covers two bars, and the
    // final note ends on beat 32, where the loop closes.
    const std::vector<Step> melody = {
        {0, 1, 76}, {1, 1, 79}, {2, 1.5f, 84}, {3.5f, 0.5f, 83}, {4, 1, 81}, {5, 1, 79}, {6, 2, 74},
        {8, 1, 72}, {9, 1, 76}, {10, 1, 81}, {11, 1, 79}, {12, 1, 77}, {13, 1, 76}, {14, 2, 77},
        {16, 1, 76}, {17, 1, 79}, {18, 1.5f, 84}, {19.5f, 0.5f, 86}, {20, 1, 84}, {21, 1, 81}, {22, 2, 79},
        {24, 1, 77}, {25, 1, 76}, {26, 1, 74}, {27, 1, 71}, {28, 2, 72}, {30, 2, 74}};
    Sequence(t, bpm, melody, {Wave::Square, Pluck(0.3f), 0.22f, 5, 0.1f, 3000});
    return t;
}

Track MusicHopscotch() {
    const float bpm = 140;
    Track t(8 * 4 * 60.0f / bpm, true);  // 8 bars, ~13.7 s, tense minor
    Drums(t, bpm, 8, true);
    const std::vector<std::vector<float>> prog = {{33, 57, 60, 64}, {33, 57, 60, 64}, {29, 57, 60, 65}, {31, 55, 59, 62},
                                                  {33, 57, 60, 64}, {33, 57, 60, 64}, {29, 57, 60, 65}, {28, 56, 59, 64}};
    Chords(t, bpm, prog, {Wave::Saw, Pad(0.05f), 0.06f, 0, 0, 1200}, {Wave::Saw, Pluck(0.15f), 0.3f, 0, 0, 500});
    std::vector<Step> ostinato;
    const float pattern[] = {69, 72, 76, 72};
    // 64 half-beat steps fill the 32 beats. i / 16 numbers groups of two bars, so steps 32 to 47,
    // the fifth and sixth bars, drop four semitones: 69, 72, 76, 72 becomes 65, 68, 72, 68.
    for (int i = 0; i < 64; ++i) ostinato.push_back({i * 0.5f, 0.4f, pattern[i % 4] + (i / 16 == 2 ? -4.0f : 0.0f)});
    Sequence(t, bpm, ostinato, {Wave::Triangle, Pluck(0.12f), 0.18f});
    return t;
}

Track MusicBreakingIce() {
    const float bpm = 128;
    Track t(8 * 4 * 60.0f / bpm, true);  // 8 bars, 15 s, cold and restless
    Drums(t, bpm, 8, false);
    const std::vector<std::vector<float>> prog = {{38, 62, 65, 69}, {38, 62, 65, 69}, {34, 62, 65, 70}, {36, 60, 64, 67},
                                                  {38, 62, 65, 69}, {33, 61, 64, 69}, {34, 62, 65, 70}, {33, 61, 64, 67}};
    Chords(t, bpm, prog, {Wave::Sine, Pad(0.08f), 0.08f}, {Wave::Triangle, Pluck(0.2f), 0.3f, 0, 0, 700});
    // Glassy bells an octave up: a falling figure that cracks into a run every other bar.
    std::vector<Step> bells;
    const float figure[] = {86, 81, 77, 81, 86, 89, 88, 84};
    // The last half-beat of each bar is a rest, written as -1. Adding i / 16 makes the figure
    // begin one note later every two bars: step 0 plays 86, step 16 plays 81 and step 32 plays 77.
    for (int i = 0; i < 64; ++i) bells.push_back({i * 0.5f, 0.3f, (i % 8 == 7) ? -1.0f : figure[(i + i / 16) % 8]});
    Sequence(t, bpm, bells, {Wave::Sine, Pluck(0.4f), 0.16f});
    const float partials[] = {2.76f, 5.4f};
    for (float p : partials) {
        std::vector<Step> shimmer;
        for (int i = 0; i < 16; ++i) shimmer.push_back({i * 2.0f, 0.2f, figure[i % 8]});
        // 12 * log2(p) turns a frequency ratio into semitones, so Sequence can place the partial:
        // 2.76 becomes about 17.6 semitones. Dividing the gain by p makes the higher partial
        // quieter.
        Sequence(t, bpm, shimmer, {Wave::Sine, Pluck(0.25f), 0.04f / p}, 12.0f * std::log2(p));
    }
    return t;
}

Track MusicTugOfWar() {
    // A stomping heave-ho march in D major: a tom on every beat, brass-like stabs on the
    // off-beats, and a tune that climbs a step each bar like a rope won hand over hand.
    const float bpm = 132;
    Track t(8 * 4 * 60.0f / bpm, true);  // 8 bars, ~14.5 s
    Drums(t, bpm, 8, true);
    const float beat = 60.0f / bpm;
    for (int b = 0; b < 32; ++b) {
        AddNote(t, b * beat, 0.0f, 95, 55, {Wave::Sine, {0.001f, 0.16f, 0, 0.04f}, b % 4 == 0 ? 0.55f : 0.35f});
    }
    const std::vector<std::vector<float>> prog = {{38, 62, 66, 69}, {43, 62, 67, 71}, {45, 61, 64, 69}, {38, 62, 66, 69},
                                                  {38, 62, 66, 69}, {43, 62, 67, 71}, {45, 61, 64, 69}, {45, 61, 64, 67}};
    // Pluck has no sustain, so the chords fade within about 0.12 s although Chords holds them for
    // most of the bar. They are heard as one short stab at the start of each bar.
    Chords(t, bpm, prog, {Wave::Square, Pluck(0.12f), 0.07f, 0, 0, 1800}, {Wave::Saw, Pluck(0.2f), 0.28f, 0, 0, 500});
    const std::vector<Step> tune = {
        {0, 0.5f, 74}, {0.5f, 0.5f, 74}, {1, 1, 78}, {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 1, 69},
        {4, 0.5f, 76}, {4.5f, 0.5f, 76}, {5, 1, 79}, {6, 0.5f, 78}, {6.5f, 0.5f, 76}, {7, 1, 71},
        {8, 0.5f, 76}, {8.5f, 0.5f, 78}, {9, 1, 81}, {10, 1, 79}, {11, 1, 76},
        {12, 0.5f, 78}, {12.5f, 0.5f, 78}, {13, 1, 81}, {14, 2, 86},
        {16, 0.5f, 74}, {16.5f, 0.5f, 74}, {17, 1, 78}, {18, 0.5f, 76}, {18.5f, 0.5f, 74}, {19, 1, 69},
        {20, 0.5f, 76}, {20.5f, 0.5f, 76}, {21, 1, 79}, {22, 0.5f, 78}, {22.5f, 0.5f, 76}, {23, 1, 71},
        {24, 0.5f, 73}, {24.5f, 0.5f, 76}, {25, 1, 81}, {26, 1, 79}, {27, 1, 76},
        {28, 1, 73}, {29, 1, 76}, {30, 2, 74}};
    Sequence(t, bpm, tune, {Wave::Square, Pluck(0.22f), 0.2f, 5, 0.08f, 3200});
    return t;
}

Track MusicHoneycomb() {
    const float bpm = 96;
    Track t(4 * 4 * 60.0f / bpm, true);  // 4 bars, 10 s, calm and plucky
    const float beat = 60.0f / bpm;
    for (int b = 0; b < 16; ++b) {
        AddNote(t, b * beat, 0.0f, 110, 50, {Wave::Sine, {0.001f, 0.12f, 0, 0.03f}, b % 2 ? 0.0f : 0.4f});
        AddNoise(t, b * beat + beat / 2, 0.0f, {0.001f, 0.04f, 0, 0.01f}, 0.1f, K::HighPass, 6000, 6000, 500 + b);
    }
    const std::vector<std::vector<float>> prog = {{38, 62, 65, 69}, {34, 62, 65, 70}, {36, 60, 64, 67}, {33, 61, 64, 69}};
    Chords(t, bpm, prog, {Wave::Sine, Pad(0.1f), 0.1f}, {Wave::Triangle, Pluck(0.3f), 0.35f});
    std::vector<Step> pluck;
    const float scale[] = {74, 77, 79, 81, 84, 81, 79, 77};
    // Every third step rests, while the index moves through the scale three places at a time,
    // modulo 8. Steps 0 to 7 give 74, 81, rest, 77, 84, rest, 79, 81, so the rests shift against
    // the beat.
    for (int i = 0; i < 32; ++i) pluck.push_back({i * 0.5f, 0.3f, (i % 3 == 2) ? -1.0f : scale[(i * 3) % 8]});
    Sequence(t, bpm, pluck, {Wave::Triangle, Pluck(0.35f), 0.25f});
    return t;
}

Track MusicLava() {
    const float bpm = 128;
    Track t(8 * 4 * 60.0f / bpm, true);  // 8 bars, 15 s, hot and bouncy in a Phrygian mood
    Drums(t, bpm, 8, true);
    const std::vector<std::vector<float>> prog = {{40, 64, 67, 71}, {41, 65, 69, 72}, {40, 64, 67, 71}, {38, 62, 65, 69},
                                                  {40, 64, 67, 71}, {41, 65, 69, 72}, {43, 67, 71, 74}, {41, 65, 69, 72}};
    Chords(t, bpm, prog, {Wave::Square, Pad(0.03f), 0.05f, 0, 0, 1500}, {Wave::Saw, Pluck(0.18f), 0.28f, 0, 0, 700});
    // A hopping marimba-like riff: the chickens' feet on hot stones.
    std::vector<Step> riff;
    const float notes[] = {76, 77, 79, 77, 76, 74, 76, 71};
    for (int i = 0; i < 64; ++i) {
        if (i % 8 == 3 || i % 8 == 7) continue;  // rests, so it skips rather than runs
        // i / 16 selects a two-bar group: the second is raised by one semitone and the fourth
        // lowered by two. The opening 76 thus becomes 77 at i = 16 and 74 at i = 48.
        riff.push_back({i * 0.5f, 0.35f, notes[i % 8] + (i / 16 == 1 ? 1.0f : 0.0f) + (i / 16 == 3 ? -2.0f : 0.0f)});
    }
    Sequence(t, bpm, riff, {Wave::Sine, Pluck(0.2f), 0.3f});
    return t;
}

Track Fanfare() {
    Track t(1.8f);
    Voice brass{Wave::Saw, {0.03f, 0.1f, 0.8f, 0.15f}, 0.3f, 5, 0.1f, 2500};
    Sequence(t, 200, {{0, 0.5f, 67}, {0.5f, 0.5f, 67}, {1, 0.5f, 67}, {1.5f, 1.5f, 72}, {3, 0.5f, 76}, {3.5f, 2.5f, 79}}, brass);
    // A second part under the two long notes only: 64 below 72, then 72 below 79. Its beats must
    // follow those of the tune above.
    Sequence(t, 200, {{1.5f, 1.5f, 64}, {3.5f, 2.5f, 72}}, brass);
    // 1.05 s is beat 3.5 at 200 bpm (3.5 * 0.3), where the final note enters, so it has to move if
    // the tempo does.
    AddNoise(t, 1.05f, 0.4f, {0.01f, 0.3f, 0.3f, 0.4f}, 0.08f, K::HighPass, 8000, 8000, 601);  // cymbal
    return t;
}

Track TapSwitch() {
    Track t(0.18f);
    // Attack plus decay equals the 0.05 s hold and sustain is zero, so the noise is already silent
    // when its release begins.
    AddNoise(t, 0, 0.05f, {0.02f, 0.03f, 0.0f, 0.02f}, 0.3f, K::BandPass, 1500, 5000, 701, 1.0f);
    AddNote(t, 0.06f, 0.0f, MidiToHz(88), {Wave::Sine, Pluck(0.08f), 0.5f});
    return t;
}

Track PurchaseChime() {
    Track t(1.0f);
    AddNote(t, 0, 0.06f, MidiToHz(83), {Wave::Square, Pluck(0.1f), 0.3f, 0, 0, 6000});
    AddNote(t, 0.08f, 0.3f, MidiToHz(88), {Wave::Square, Pluck(0.5f), 0.3f, 0, 0, 6000});
    const float partials[] = {1.0f, 2.76f, 5.4f};
    for (float p : partials) AddNote(t, 0.08f, 0.0f, MidiToHz(88) * p, {Wave::Sine, Pluck(0.7f / p), 0.2f / p});
    return t;
}

}  // namespace

// Exit status is 0 when every file was written, 1 when at least one failed and 2 when the folder
// argument is missing.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: feather_synth <out-dir>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Also creates missing parent folders and accepts one that exists. This overload throws on
    // failure, so rendering does not start without a folder.
    std::filesystem::create_directories(out);
    // The key becomes the file name without its extension and must be unique, since the map holds
    // one entry per key. Recipes with parameters are wrapped in lambdas without captures, because
    // only those convert to a plain function pointer.
    const std::map<std::string, Track (*)()> sounds = {
        {"button", Button},
        {"game_start", GameStart},
        {"game_win", GameWin},
        {"popup_win", PopupWin},
        {"running", Running},
        {"jump", Jump},
        {"chicken_success", ChickenSuccess},
        {"honeycomb_break", [] { return CandyCrack(81, 0.8f); }},
        {"honeycomb_break_2", [] { return CandyCrack(82, 0.8f); }},
        {"popup_lose", PopupLose},
        {"music_home", MusicHome},
        {"glass_broke", GlassBroke},
        {"fall", Fall},
        {"ice_water_splash", Splash},
        {"ice_earthquake", Earthquake},
        {"lava", Lava},
        {"lava_burn", LavaBurn},
        {"tug_character_drop", TugDrop},
        {"tug_rope_progress", [] { return RopeCreak(140, 1.5f, 131, 0.05f); }},
        {"tug_rope_stress", [] { return RopeCreak(220, 1.5f, 141, 0.4f); }},
        {"rg_die", RgDie},
        {"rg_scan", RgScan},
        {"rg_green_light", GreenLightTune},
        {"honeycomb_break_fail", HoneycombFail},
        {"honeycomb_draw", NeedleDraw},
        {"music_honeycomb", MusicHoneycomb},
        {"music_hopscotch", MusicHopscotch},
        {"music_lava", MusicLava},
        {"music_breaking_ice", MusicBreakingIce},
        {"unlock_new_skin", Fanfare},
        {"tap_switch_skin", TapSwitch},
        {"purchase_skin", PurchaseChime},
        {"music_tug_of_war", MusicTugOfWar},
    };
    int failures = 0;
    // Runs in key order, not table order. A failed file is reported and counted but does not stop
    // the loop, so one run tries every sound.
    for (const auto& [name, make] : sounds) {
        const auto path = out / (name + ".wav");
        if (!WriteWav(path, make())) {
            std::fprintf(stderr, "feather_synth: cannot write %s\n", path.string().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
