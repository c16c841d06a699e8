/*
 * Opens an OpenAL output and, once per frame, mixes what the registered sources play. The
 * preferred output is read once, in the constructor; when it cannot be opened the system stays
 * silent and the calls that need a context do nothing or return 0. At the end of a frame the
 * sources first push their state, the loopback then renders that frame's samples, and the sources
 * are told last how much time passed. Clip buffers belong to the system and go before the context
 * in Close, and the context before the device.
 */
#include "Engine/Audio/AudioSystem.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<AudioOutput> gPreferred{AudioOutput::Loopback};
// Counts from 1, as the constructor increments before it reads, so 0 never names a system. Clips
// keep their buffer id together with this number, which keeps an id made for one system apart from
// those of the next.
std::atomic<uint64_t> gGenerations{0};
// A machine without sound says so once per run, not once per scene or test.
std::atomic<bool> gWarnedNoAudio{false};

void WarnNoAudioOnce(const char* why) {
    if (!gWarnedNoAudio.exchange(true)) Log::Warning("Audio: {}; the game plays without sound", why);
}

using RenderSamplesFn = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);

// Even a long frame is cut to a third of a second by the runtime; this bounds one render.
constexpr int kMaxFramesPerRender = AudioSystem::kLoopbackFrequency / 2;

}  // namespace

const char* ToString(AudioOutput output) {
    switch (output) {
        case AudioOutput::Loopback: return "Loopback";
        case AudioOutput::Device: return "Device";
        case AudioOutput::Silent: return "Silent";
    }
    return "?";
}

void AudioSystem::SetPreferredOutput(AudioOutput output) { gPreferred = output; }
AudioOutput AudioSystem::PreferredOutput() { return gPreferred; }

// A failed open is not retried with another output: Device does not fall back to Loopback.
AudioSystem::AudioSystem() : _generation(++gGenerations) {
    bool opened = false;
    switch (gPreferred.load()) {
        case AudioOutput::Loopback: opened = OpenLoopback(); break;
        case AudioOutput::Device: opened = OpenDevice(); break;
        case AudioOutput::Silent: break;
    }
    if (!opened) _output = AudioOutput::Silent;
    // Two values per stereo frame: 24000 frames, half a second, need 48000 values.
    _renderBuffer.resize(static_cast<size_t>(kMaxFramesPerRender) * 2);
    _sources.reserve(64);
}

// DetachSystem is called while _sources is being walked, so it must not call Unregister, which
// would erase from the same vector.
AudioSystem::~AudioSystem() {
    // Sources still alive (a system torn down before its scenes) forget their voices.
    for (AudioSource* source : _sources) source->DetachSystem();
    _sources.clear();
    Close();
}

bool AudioSystem::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        WarnNoAudioOnce("OpenAL has no loopback device (ALC_SOFT_loopback)");
        return false;
    }
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<RenderSamplesFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !render) {
        WarnNoAudioOnce("the OpenAL loopback functions are missing");
        return false;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        WarnNoAudioOnce("the OpenAL loopback device cannot be opened");
        return false;
    }
    // Pairs of key and value, ended by 0. Stereo and 16-bit must agree with _renderBuffer, which
    // holds int16_t values, two per frame; another format here needs another buffer size and
    // capture layout.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, kLoopbackFrequency, ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    // On failure the context goes before the device, because OpenAL does not close a device that
    // still has contexts.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        WarnNoAudioOnce("the OpenAL loopback context cannot be created");
        return false;
    }
    // The members are set only once everything has succeeded, so a non-null _context means a
    // complete, current output.
    _device = device;
    _context = context;
    _renderFn = reinterpret_cast<void*>(render);
    _output = AudioOutput::Loopback;
    return true;
}

bool AudioSystem::OpenDevice() {
    // A machine without sound gets our one warning below, not the library's own error lines
    // (a player may still ask for them through the variable).
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        WarnNoAudioOnce("no audio device can be opened");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        WarnNoAudioOnce("the audio device refused a context");
        return false;
    }
    // _renderFn stays null here: a real device mixes by itself, and EndOfFrame renders only for
    // the loopback.
    _device = device;
    _context = context;
    _output = AudioOutput::Device;
    return true;
}

void AudioSystem::Close() {
    if (!_context) return;
    // Buffers can only be deleted while their context is current, so this comes before the context
    // is let go.
    if (!_buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
    _buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
    _context = nullptr;
    _device = nullptr;
    _renderFn = nullptr;
}

uint32_t AudioSystem::CreateVoice() {
    if (!_context) return 0;
    ALuint id = 0;
    // Clears an error left by an earlier call, which the check below would otherwise take for its
    // own.
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: the device has no source left; this one plays silently");
        return 0;
    }
    // Game sounds are not positioned: they sit on the listener.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return id;
}

void AudioSystem::DeleteVoice(uint32_t voice) {
    if (!_context || voice == 0) return;
    ALuint id = voice;
    alSourceStop(id);
    // Takes the clip's buffer off the source; OpenAL refuses to delete a buffer that a source
    // still holds.
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
}

uint32_t AudioSystem::BufferOf(const AudioClip& clip) {
    if (!_context) return 0;
    if (uint32_t existing = clip.DeviceBuffer(_generation)) return existing;
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    // Anything but two channels is uploaded as mono.
    const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, clip.Data().data(), static_cast<ALsizei>(clip.Data().size() * sizeof(int16_t)),
                 clip.Frequency());
    // A refused clip is not remembered, so the next call tries the upload, and logs, again.
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio clip {}: the device refused its samples", clip.Name());
        alDeleteBuffers(1, &id);
        return 0;
    }
    _buffers.push_back(id);
    clip.SetDeviceBuffer(_generation, id);
    return id;
}

// A second entry for the same source would make it advance twice per frame.
void AudioSystem::Register(AudioSource* source) {
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(_sources, source); }

void AudioSystem::StartCapture() {
    _capture.clear();
    _capturing = true;
}

void AudioSystem::StopCapture() { _capturing = false; }

void AudioSystem::ApplicationPause(bool paused) {
    // A real device keeps mixing in the background unless told; the loopback has no clock.
    if (_output != AudioOutput::Device || !alcIsExtensionPresent(static_cast<ALCdevice*>(_device), "ALC_SOFT_pause_device"))
        return;
    auto fn = reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(
        alcGetProcAddress(static_cast<ALCdevice*>(_device), paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) fn(static_cast<ALCdevice*>(_device));
}

void AudioSystem::EndOfFrame() {
    const float dt = Time::UnscaledDeltaTime();
    for (AudioSource* source : _sources) source->SyncToDevice();

    if (_output == AudioOutput::Loopback) {
        // The fraction of a sample frame is carried over so that sound does not drift from game
        // time. A step of 0.0167 s is 801.6 frames: 801 are rendered and 0.6 is kept, and the next
        // step makes 802.2, so 802.
        _frameDebt += static_cast<double>(dt) * kLoopbackFrequency;
        auto frames = static_cast<int>(std::floor(_frameDebt));
        _frameDebt -= frames;
        auto render = reinterpret_cast<RenderSamplesFn>(_renderFn);
        while (frames > 0) {
            // A step of 0.7 s, 33600 frames, is rendered as 24000 and then 9600, so the buffer is
            // never overrun.
            const int chunk = std::min(frames, kMaxFramesPerRender);
            render(static_cast<ALCdevice*>(_device), _renderBuffer.data(), chunk);
            if (_capturing) _capture.insert(_capture.end(), _renderBuffer.begin(), _renderBuffer.begin() + chunk * 2);
            frames -= chunk;
        }
    }
    // Runs on all outputs, which is how sources keep time when nothing is heard.
    for (AudioSource* source : _sources) source->AfterMix(dt);
}

}  // namespace engine
