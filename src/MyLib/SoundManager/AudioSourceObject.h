// One pooled player of SoundManager: an audio source plus the state of the sound it plays.
// A one-shot frees its player by itself once the sound has ended (the release check, polled
// on real time so it also runs while the game is paused).
#pragma once

#include "Engine/Core/Component.h"
#include "MyLib/SoundManager/CancellationTokenSource.h"
#include "MyLib/SoundManager/SomeSound.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AudioSource;
class AudioMixerGroup;
}  // namespace engine

class AudioSourceObject : public engine::Component {
public:
    /// The template SoundManager uses unless told otherwise: an object with an AudioSource
    /// and this component.
    static constexpr const char* kTemplateName = "AudioSourceObject";
    static void RegisterTemplate();

    // ---- Editor fields ----
    int32_t dellayToCheskSoundMs = 250;
    /// Found on its own object when created, if not set.
    engine::AudioSource* audioSource = nullptr;

    SoundType SourceSoundType() const { return _sourceSoundType; }
    bool IsBusy() const { return _isBusy; }
    bool IsPausing() const { return _isPausing; }
    bool CantPause() const { return _cantPause; }
    /// Counts playbacks, so a routine can tell whether the player still plays its sound.
    uint64_t PlaybackId() const { return _playbackId; }

    /// Plays one of the sound's clips at random; nothing (the player stays free) without a
    /// sound or clips. Throws when the player has no audio source.
    void PlaySound(const SomeSound* sound, std::shared_ptr<engine::AudioMixerGroup> group, bool isLoop, float pitch);
    void StopSound();
    /// Only a busy player whose sound can be paused.
    void PauseSound();
    void ResumeSound();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine IE_ReleaseCheck();

    SoundType _sourceSoundType = SoundType::None;
    bool _isBusy = false;
    bool _isPausing = false;
    bool _cantPause = false;
    bool _releasePending = false;
    uint64_t _playbackId = 0;
    CancellationTokenSource _cancellationTokenSource;
    engine::RoutineHandle _releaseRoutine;
};
