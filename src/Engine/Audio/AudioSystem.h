// The audio module: owns the OpenAL Soft device and context, uploads clips, and once per
// frame mixes what the sources play. Headless runs use the loopback device, which renders
// exactly the samples of each simulated frame (tests can capture them); in a window a real
// device plays in wall time. With no device at all sound is silent, after one warning,
// and sources still keep time as if they played.
#pragma once

#include "Engine/Core/Runtime.h"

#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioOutput : int32_t {
    Loopback = 0,  // rendered on the simulated clock (headless, tests)
    Device = 1,    // the machine's sound card (window)
    Silent = 2,    // no device: sources keep time, nothing is heard
};
const char* ToString(AudioOutput output);

class AudioSystem final : public System {
public:
    static constexpr int kLoopbackFrequency = 48000;

    AudioSystem();
    ~AudioSystem() override;

    /// The output new audio systems open; the window sets Device before its Runtime starts.
    static void SetPreferredOutput(AudioOutput output);
    static AudioOutput PreferredOutput();

    /// What actually opened (Silent when the preferred output failed).
    AudioOutput Output() const { return _output; }
    int Order() const override { return 100; }
    void EndOfFrame() override;
    void ApplicationPause(bool paused) override;

    /// Records every sample the loopback device renders from now on (stereo, interleaved,
    /// kLoopbackFrequency). Nothing is recorded on the other outputs.
    void StartCapture();
    void StopCapture();
    const std::vector<int16_t>& Captured() const { return _capture; }

    // ---- Used by AudioSource ----
    bool HasDevice() const { return _context != nullptr; }
    /// A device source id (0 when there is no device).
    uint32_t CreateVoice();
    void DeleteVoice(uint32_t voice);
    /// The device buffer holding the clip, uploaded on first use (0 on failure).
    uint32_t BufferOf(const AudioClip& clip);
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

private:
    bool OpenLoopback();
    bool OpenDevice();
    void Close();

    void* _device = nullptr;   // ALCdevice
    void* _context = nullptr;  // ALCcontext
    void* _renderFn = nullptr;  // alcRenderSamplesSOFT
    AudioOutput _output = AudioOutput::Silent;
    uint64_t _generation = 0;
    std::vector<uint32_t> _buffers;
    std::vector<AudioSource*> _sources;
    std::vector<int16_t> _renderBuffer;
    double _frameDebt = 0.0;
    bool _capturing = false;
    std::vector<int16_t> _capture;
};

}  // namespace engine
