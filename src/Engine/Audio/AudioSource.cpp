/*
 * Plays one clip through an OpenAL voice while keeping its own state and clock. Play, Pause,
 * UnPause and Stop change _state whether or not a voice exists, and pass the change on to the
 * device when there is one. SyncToDevice sends gain changes and AfterMix advances _cursor and ends
 * or loops the clip. The audio system is looked up on first need, and registration with it lasts
 * until ReleaseVoice or DetachSystem.
 */
#include "Engine/Audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Runtime.h"

namespace engine {

// After OnDestroy this does nothing, because ReleaseVoice has already cleared _system.
AudioSource::~AudioSource() {
    ReleaseVoice();
}

// Returns null while no Runtime exists, and a later call tries again. Registration happens once
// per attachment, since _system is then set.
AudioSystem* AudioSource::System() {
    if (!_system && Runtime::Exists()) {
        _system = &Runtime::Current().GetSystem<AudioSystem>();
        _system->Register(this);
    }
    return _system;
}

void AudioSource::ReleaseVoice() {
    if (!_system) return;
    _system->DeleteVoice(_voice);
    _system->Unregister(this);
    _voice = 0;
    _system = nullptr;
}

// Forgets the voice and the system without calling into either, unlike ReleaseVoice.
void AudioSource::DetachSystem() {
    _voice = 0;
    _system = nullptr;
}

// Setting the same clip again leaves playback running. A new one stops it first, since the cursor
// and the voice's buffer belong to the old clip.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice) alSourcei(_voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetPitch(float pitch) {
    // std::clamp would let a NaN through, so non-finite values become the neutral pitch 1.
    _pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 8.0f) : 1.0f;
    if (_voice) alSourcef(_voice, AL_PITCH, _pitch);
}

void AudioSource::SetVolume(float volume) {
    // Nothing is sent to the device here; SyncToDevice notices the changed gain, as it does for
    // mute and the mixer group.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
void AudioSource::SetMute(bool mute) {
    _mute = mute;
}
void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    _group = std::move(group);
}

float AudioSource::EffectiveGain() const {
    if (_mute) return 0.0f;
    return _volume * (_group ? _group->LinearGain() : 1.0f);
}

// Calling this while the clip plays or is paused starts it again from the beginning.
void AudioSource::Play() {
    if (!_clip) return;
    AudioSystem* system = System();
    if (system && system->HasDevice()) {
        if (!_voice) _voice = system->CreateVoice();
        if (_voice) {
            // OpenAL refuses a new buffer on a source that is playing or paused, so the voice is
            // stopped first.
            alSourceStop(_voice);
            alSourcei(_voice, AL_BUFFER, static_cast<ALint>(system->BufferOf(*_clip)));
            alSourcei(_voice, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
            alSourcef(_voice, AL_PITCH, _pitch);
            _sentGain = EffectiveGain();
            alSourcef(_voice, AL_GAIN, _sentGain);
            alSourcePlay(_voice);
        }
    }
    // Reached without a device or voice too, so the clip still runs its time and ends.
    _cursor = 0.0;
    _state = State::Playing;
}

void AudioSource::Stop() {
    if (_voice) alSourceStop(_voice);
    _state = State::Stopped;
    _cursor = 0.0;
}

void AudioSource::Pause() {
    if (_state != State::Playing) return;
    if (_voice) alSourcePause(_voice);
    _state = State::Paused;
}

void AudioSource::UnPause() {
    if (_state != State::Paused) return;
    // OpenAL resumes a paused source where it stopped, and _cursor was left alone to match.
    if (_voice) alSourcePlay(_voice);
    _state = State::Playing;
}

float AudioSource::Time() const {
    return static_cast<float>(_cursor);
}

void AudioSource::SyncToDevice() {
    if (!_voice || _state == State::Stopped) return;
    const float gain = EffectiveGain();
    // Comparing with the last gain sent avoids a device call when nothing changed.
    if (gain != _sentGain) {
        _sentGain = gain;
        alSourcef(_voice, AL_GAIN, gain);
    }
}

void AudioSource::AfterMix(float unscaledDeltaSeconds) {
    if (_state != State::Playing) return;
    // The clip's own clock decides when it ends, with a device or without one: what the game
    // sees of its sound (a player freed, a loop's turn) is the same whether or not the frame's
    // samples were mixed, and does not hang on the device's resampling steps.
    if (!_clip) {
        _state = State::Stopped;
        return;
    }
    // The cursor counts clip seconds, so 0.02 s at pitch 2 moves it by 0.04.
    _cursor += static_cast<double>(unscaledDeltaSeconds) * _pitch;
    const double length = _clip->Length();
    if (_cursor >= length) {
        if (_loop && length > 0.0) {
            // The remainder keeps the overshoot: in a 2 s clip, 2.03 wraps to 0.03, and a step
            // longer than several turns still lands inside the clip.
            _cursor = std::fmod(_cursor, length);
        } else {
            _state = State::Stopped;
            _cursor = 0.0;
            // The device may lag behind this clock, so the voice is stopped to end with it.
            if (_voice) alSourceStop(_voice);
        }
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

}  // namespace engine
