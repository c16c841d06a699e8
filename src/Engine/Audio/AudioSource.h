// A component that plays one clip at a time: loop, pitch, volume, mute, pause, and the
// mixer group it is routed to (its gain follows the group's volume at once). Playback is
// not affected by the game's time scale.
#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    /// Changing the clip stops the current playback.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Pitch() const { return _pitch; }
    /// Playback speed; 2 plays an octave higher in half the time. Clamped to [0.01, 8].
    void SetPitch(float pitch);
    float Volume() const { return _volume; }
    /// Clamped to [0, 1].
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _group; }
    /// Null routes to the mixer's default output (no group gain).
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    /// Starts the clip from its beginning (also when paused); nothing without a clip.
    void Play();
    void Stop();
    /// Holds the playback where it is; UnPause continues from there.
    void Pause();
    void UnPause();
    /// Playing and not paused.
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    /// Seconds into the clip.
    float Time() const;
    /// The gain the device gets: volume times the group's gain, 0 when muted.
    float EffectiveGain() const;

    // ---- Driven by the audio system ----
    void SyncToDevice();
    void AfterMix(float unscaledDeltaSeconds);
    /// The system is going away: the voice is gone, playback continues silently.
    void DetachSystem();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State : uint8_t { Stopped, Playing, Paused };
    AudioSystem* System();
    void ReleaseVoice();

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _group;
    bool _loop = false;
    bool _mute = false;
    float _pitch = 1.0f;
    float _volume = 1.0f;
    State _state = State::Stopped;
    double _cursor = 0.0;  // seconds into the clip, on the unscaled clock
    AudioSystem* _system = nullptr;
    uint32_t _voice = 0;
    float _sentGain = -1.0f;
};

}  // namespace engine
