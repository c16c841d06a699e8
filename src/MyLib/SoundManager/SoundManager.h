// All sound of the app: a persistent singleton with a growing pool of players and the sound
// table. Nobody calls it directly; callers raise its static events (play, play at a pitch,
// loop while a condition holds, stop, pause, resume, switch the music or sound group).
// Muting is done on the mixer's exposed "Music" and "Sound" volumes, not on the players.
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Function.h"
#include "Engine/Core/Object.h"
#include "MyLib/SoundManager/AudioSourceObject.h"
#include "MyLib/SoundManager/CancellationTokenSource.h"
#include "MyLib/SoundManager/SoundsStorageSO.h"
#include "MyLib/Util/Singleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
class AudioMixerGroup;
class Transform;
}  // namespace engine

class SoundManager : public Singleton<SoundManager> {
public:
    // ---- Editor fields (set before the manager wakes) ----
    std::shared_ptr<SoundsStorageSO> soundStorageSO;
    /// Name of the player template.
    std::string audioSourcePrefab = AudioSourceObject::kTemplateName;
    /// Parent of the players; the manager's own object when unset.
    engine::Transform* audioParent = nullptr;
    int32_t deffaultAudioSourcesCount = 10;
    int32_t dellayToCheskSoundMs = 250;
    void SetMixer(std::shared_ptr<engine::AudioMixer> mixer);
    const std::shared_ptr<engine::AudioMixer>& Mixer() const { return _mixer; }

    /// The pool, in creation order.
    const std::vector<engine::Ref<AudioSourceObject>>& AudioSourceObjects() const { return audioSourceObjects; }
    /// The table's entry for the type, or null.
    const SomeSound* GetSoundInfo(SoundType type) const;
    /// The mixer's authored "Music" and "Sound" volumes (dB), read when the manager woke.
    float StartMusicVolume() const { return startMusicVolume; }
    float StartSoundVolume() const { return startSoundVolume; }

    // ---- The seventeen requests; the manager listens while it is enabled ----
    static inline engine::Event<SoundType> PlayAudio;
    static inline engine::Event<SoundType, float> PlayAudioCustomPitch;
    /// Kept in place: characters ask for a loop each time they start running.
    using LoopCondition = engine::Function<bool()>;
    /// Loops the sound while the condition returns true (tested every dellayToCheskSoundMs).
    static inline engine::Event<SoundType, LoopCondition> PlayAudioLoop;
    static inline engine::Event<SoundType> StopAudio;
    static inline engine::Event<> StopAllAudio;
    static inline engine::Event<> StopAllSFX;
    static inline engine::Event<> StopAllMusic;
    static inline engine::Event<SoundType> PauseAudio;
    static inline engine::Event<> PauseAllAudio;
    static inline engine::Event<> PauseAllSFX;
    static inline engine::Event<> PauseAllMusic;
    static inline engine::Event<SoundType> ResumeAudio;
    static inline engine::Event<> ResumeAllAudio;
    static inline engine::Event<> ResumeAllSFX;
    static inline engine::Event<> ResumeAllMusic;
    static inline engine::Event<bool> ToggleSFX;
    static inline engine::Event<bool> ToggleMusic;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Selection { All, Music, SFX };

    void OnPlayAudio(SoundType type, float pitch);
    void OnPlayAudioLoop(SoundType type, LoopCondition condition);
    engine::Routine IE_PlayLoop(SoundType type, LoopCondition condition, CancellationToken token);
    template <typename Fn>
    void ForEach(Fn&& fn);
    template <typename Fn>
    void ForSelection(Selection selection, Fn&& fn);
    template <typename Fn>
    void ForType(SoundType type, Fn&& fn);

    AudioSourceObject* GetFreeAudioSource();
    AudioSourceObject* AddAudioSource();
    bool CheckSource(SoundType type) const;
    bool IsMusic(SoundType type) const;
    std::shared_ptr<engine::AudioMixerGroup> GetMixerGroup(bool isMusic) const;
    void SetSFX(bool isOn);
    void SetMusic(bool isOn);

    std::vector<engine::Ref<AudioSourceObject>> audioSourceObjects;
    CancellationTokenSource cancellationTokenSource;
    std::shared_ptr<engine::AudioMixer> _mixer;
    std::shared_ptr<engine::AudioMixerGroup> _musicGroup;
    std::shared_ptr<engine::AudioMixerGroup> _soundGroup;
    float startMusicVolume = 0.0f;
    float startSoundVolume = 0.0f;
    std::vector<engine::RoutineHandle> _loops;
};
