/*
 * Plays one sound at a time on a reusable player and frees the player when a one-shot has ended.
 * PlaySound marks it busy and, for a one-shot, sets a pending flag that wakes a single long-lived
 * routine. That routine polls the audio source and calls StopSound, which resets the state; loops
 * stay busy until StopSound is called.
 */
#include "MyLib/SoundManager/AudioSourceObject.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

#include <stdexcept>

void AudioSourceObject::RegisterTemplate() {
    // Makes repeated calls harmless, since the name is registered once.
    if (engine::Templates::Exists(kTemplateName)) return;
    engine::Templates::Register(kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<engine::AudioSource>();
        root.AddComponent<AudioSourceObject>();
    });
}

void AudioSourceObject::Awake() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    // Not owned by the component: the check outlives a deactivated pool and ends with the player.
    _releaseRoutine = engine::Runtime::Current().GetScheduler().Start(IE_ReleaseCheck(), nullptr);
}

void AudioSourceObject::OnDestroy() {
    _cancellationTokenSource.Cancel();
    // The runtime may already be gone when the player is destroyed at shutdown.
    if (engine::Runtime::Exists()) engine::Runtime::Current().GetScheduler().Stop(_releaseRoutine);
}

void AudioSourceObject::PlaySound(const SomeSound* sound, std::shared_ptr<engine::AudioMixerGroup> group, bool isLoop,
                                  float pitch) {
    // Returns before any state changes, so an empty sound leaves whatever is playing untouched.
    if (!sound || sound->audioClip.empty()) return;
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) throw std::runtime_error("the player '" + GetGameObject()->Name() + "' has no audio source");

    _isBusy = true;
    _sourceSoundType = sound->soundType;
    _isPausing = false;
    _cantPause = sound->cantPause;
    ++_playbackId;

    audioSource->SetOutputAudioMixerGroup(std::move(group));
    audioSource->SetLoop(isLoop);
    const auto& clip = sound->audioClip[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(sound->audioClip.size())))];
    audioSource->SetClip(clip);
    audioSource->SetVolume(sound->soundVolume);
    audioSource->SetPitch(pitch);
    if (clip) audioSource->Play();
    // Clears the flag for a loop, which also ends a check left over from an earlier one-shot. A
    // null clip played as a one-shot still sets it, and the next check frees the player.
    _releasePending = !isLoop;
}

// Clearing the pending flag keeps the release routine from stopping the player again later.
void AudioSourceObject::StopSound() {
    if (audioSource) {
        audioSource->Stop();
        audioSource->SetLoop(false);
    }
    _sourceSoundType = SoundType::None;
    _isBusy = false;
    _isPausing = false;
    _releasePending = false;
}

void AudioSourceObject::PauseSound() {
    if (!_isBusy || _cantPause) return;
    if (audioSource) audioSource->Pause();
    // Also tells the release check that the silence is a pause, not the end of the sound.
    _isPausing = true;
}

void AudioSourceObject::ResumeSound() {
    if (!_isBusy) return;
    if (audioSource) audioSource->UnPause();
    _isPausing = false;
}

engine::Routine AudioSourceObject::IE_ReleaseCheck() {
    // One routine for the player's whole life, so a one-shot costs no allocation. Stopped
    // in OnDestroy, before `this` goes away.
    while (!_cancellationTokenSource.IsCancellationRequested()) {
        // Named: GCC 12 destroys a lambda temporary inside a co_await expression twice.
        engine::WaitUntil released([this] { return _releasePending; });
        co_await released;
        bool held = true;
        while (held) {
            // Polls in real time, so the check goes on while game time is paused.
            co_await engine::WaitForSecondsRealtime(static_cast<float>(dellayToCheskSoundMs) / 1000.0f);
            // A stop request or a new loop on this player ends this check.
            held = _releasePending && audioSource &&
                   (audioSource->IsPlaying() || audioSource->IsPaused() || _isPausing);
        }
        // Checked again because the loop also ends when StopSound or a new loop cleared the flag;
        // stopping then would cut off that new loop.
        if (_releasePending) StopSound();
    }
}
