/*
 * Turns the static sound events into work on a pool of players. OnAwake fills the pool and reads
 * the mixer, OnEnable subscribes a handler to each event, and OnDisable takes them off again. A
 * play request picks a free player, looks the sound up in the table and hands it to PlaySound.
 * Stop, pause and resume requests walk the pool and choose players by the sound type they hold.
 * Loops run as scheduler routines whose handles are kept so that OnDestroy can end them.
 */
#include "MyLib/SoundManager/SoundManager.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {
// Each name serves twice: to find the mixer group and as the exposed volume parameter, so a mixer
// needs both under the same name.
constexpr const char* kMusicName = "Music";
constexpr const char* kSoundName = "Sound";
}  // namespace

// ---- Creation and subscription ----

void SoundManager::SetMixer(std::shared_ptr<engine::AudioMixer> mixer) {
    _mixer = std::move(mixer);
    // Resolved once: looking groups up by name on every sound would allocate.
    _musicGroup = nullptr;
    _soundGroup = nullptr;
    // Both groups are already cleared here, so a null mixer, or one without a matching group,
    // never leaves a group of the previous mixer in use.
    if (!_mixer) return;
    auto music = _mixer->FindMatchingGroups(kMusicName);
    auto sound = _mixer->FindMatchingGroups(kSoundName);
    if (!music.empty()) _musicGroup = music.front();
    if (!sound.empty()) _soundGroup = sound.front();
}

void SoundManager::OnAwake() {
    // Has to come before the first AddAudioSource() below, which instantiates the template by
    // name.
    if (audioSourcePrefab == AudioSourceObject::kTemplateName) AudioSourceObject::RegisterTemplate();
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. The default of 10 reserves room for 26 players.
    audioSourceObjects.reserve(static_cast<size_t>(std::max(deffaultAudioSourcesCount, 0)) + 16);
    _loops.reserve(16);
    for (int32_t i = 0; i < deffaultAudioSourcesCount; ++i) AddAudioSource();
    // Resolves the groups of the mixer that is set by now. The parameter is a copy, so _mixer can
    // be assigned from itself.
    SetMixer(_mixer);
    if (_mixer) {
        // Read before any switch can change them: these are the levels SetMusic(true) and
        // SetSFX(true) go back to.
        _mixer->GetFloat(kMusicName, startMusicVolume);
        _mixer->GetFloat(kSoundName, startSoundVolume);
    }
}

void SoundManager::OnEnable() {
    // A persistent duplicate destroys itself at the end of the frame; until then it must
    // not answer requests too.
    if (IsDuplicate()) return;
    // The manager is the key of every subscription, which is how OnDisable finds them again. A
    // plain play is a custom-pitch play at 1.0.
    PlayAudio.Subscribe(this, [this](SoundType t) { OnPlayAudio(t, 1.0f); });
    PlayAudioCustomPitch.Subscribe(this, [this](SoundType t, float pitch) { OnPlayAudio(t, pitch); });
    PlayAudioLoop.Subscribe(this, [this](SoundType t, LoopCondition c) { OnPlayAudioLoop(t, std::move(c)); });
    // Several players can hold the same type, such as overlapping one-shots, and the request
    // reaches each of them.
    StopAudio.Subscribe(this, [this](SoundType t) { ForType(t, [](AudioSourceObject& p) { p.StopSound(); }); });
    StopAllAudio.Subscribe(this, [this] { ForSelection(Selection::All, [](AudioSourceObject& p) { p.StopSound(); }); });
    StopAllSFX.Subscribe(this, [this] { ForSelection(Selection::SFX, [](AudioSourceObject& p) { p.StopSound(); }); });
    StopAllMusic.Subscribe(this, [this] { ForSelection(Selection::Music, [](AudioSourceObject& p) { p.StopSound(); }); });
    PauseAudio.Subscribe(this, [this](SoundType t) { ForType(t, [](AudioSourceObject& p) { p.PauseSound(); }); });
    PauseAllAudio.Subscribe(this, [this] { ForSelection(Selection::All, [](AudioSourceObject& p) { p.PauseSound(); }); });
    PauseAllSFX.Subscribe(this, [this] { ForSelection(Selection::SFX, [](AudioSourceObject& p) { p.PauseSound(); }); });
    PauseAllMusic.Subscribe(this,
                            [this] { ForSelection(Selection::Music, [](AudioSourceObject& p) { p.PauseSound(); }); });
    ResumeAudio.Subscribe(this, [this](SoundType t) { ForType(t, [](AudioSourceObject& p) { p.ResumeSound(); }); });
    ResumeAllAudio.Subscribe(this,
                             [this] { ForSelection(Selection::All, [](AudioSourceObject& p) { p.ResumeSound(); }); });
    ResumeAllSFX.Subscribe(this, [this] { ForSelection(Selection::SFX, [](AudioSourceObject& p) { p.ResumeSound(); }); });
    ResumeAllMusic.Subscribe(this,
                             [this] { ForSelection(Selection::Music, [](AudioSourceObject& p) { p.ResumeSound(); }); });
    ToggleSFX.Subscribe(this, [this](bool on) { SetSFX(on); });
    ToggleMusic.Subscribe(this, [this](bool on) { SetMusic(on); });
    // Tokens handed out earlier keep the old flag. A loop begun before a disable and re-enable
    // does not see a later Cancel(), so OnDestroy also needs its handle in _loops.
    cancellationTokenSource = CancellationTokenSource();
}

void SoundManager::OnDisable() {
    // Must mirror OnEnable, since each handler captures this manager. Sounds and loops already
    // running are not stopped here.
    PlayAudio.Unsubscribe(this);
    PlayAudioCustomPitch.Unsubscribe(this);
    PlayAudioLoop.Unsubscribe(this);
    StopAudio.Unsubscribe(this);
    StopAllAudio.Unsubscribe(this);
    StopAllSFX.Unsubscribe(this);
    StopAllMusic.Unsubscribe(this);
    PauseAudio.Unsubscribe(this);
    PauseAllAudio.Unsubscribe(this);
    PauseAllSFX.Unsubscribe(this);
    PauseAllMusic.Unsubscribe(this);
    ResumeAudio.Unsubscribe(this);
    ResumeAllAudio.Unsubscribe(this);
    ResumeAllSFX.Unsubscribe(this);
    ResumeAllMusic.Unsubscribe(this);
    ToggleSFX.Unsubscribe(this);
    ToggleMusic.Unsubscribe(this);
}

void SoundManager::OnDestroy() {
    // Running loops end without stopping their players; their routines refer to this
    // manager, so they are ended here rather than left to find it gone.
    cancellationTokenSource.Cancel();
    // At shutdown there may be no runtime left, and then no scheduler to ask.
    if (engine::Runtime::Exists()) {
        for (auto& handle : _loops) engine::Runtime::Current().GetScheduler().Stop(handle);
    }
    _loops.clear();
}

// ---- Pool ----

AudioSourceObject* SoundManager::AddAudioSource() {
    engine::GameObject* parent = audioParent ? audioParent->GetGameObject() : GetGameObject();
    engine::GameObject* object = engine::Templates::Instantiate(audioSourcePrefab, parent);
    AudioSourceObject* player = object ? object->GetComponent<AudioSourceObject>() : nullptr;
    if (!player) {
        // Without this the useless instance would stay behind under the parent, one more for every
        // failed request.
        if (object) engine::GameObject::Destroy(object);
        engine::Log::Error("SoundManager: the player template '{}' has no AudioSourceObject", audioSourcePrefab);
        return nullptr;
    }
    // Replaces the player's own default with the interval IE_PlayLoop also polls at.
    player->dellayToCheskSoundMs = dellayToCheskSoundMs;
    audioSourceObjects.emplace_back(player);
    return player;
}

AudioSourceObject* SoundManager::GetFreeAudioSource() {
    // Takes the first idle player in creation order. The pool grows only when none is idle: with
    // ten players busy, the next request makes an eleventh. The result is not reserved, it stays
    // free until PlaySound is called on it.
    for (const auto& ref : audioSourceObjects) {
        AudioSourceObject* player = ref.Get();
        if (player && !player->IsBusy()) return player;
    }
    return AddAudioSource();
}

bool SoundManager::CheckSource(SoundType type) const {
    for (const auto& ref : audioSourceObjects) {
        const AudioSourceObject* player = ref.Get();
        if (player && player->SourceSoundType() == type) return player->IsBusy();
    }
    return false;
}

// Without a table every type counts as an effect and is routed to the sound group.
bool SoundManager::IsMusic(SoundType type) const { return soundStorageSO && soundStorageSO->SoundIsMusic(type); }

std::shared_ptr<engine::AudioMixerGroup> SoundManager::GetMixerGroup(bool isMusic) const {
    return isMusic ? _musicGroup : _soundGroup;
}

const SomeSound* SoundManager::GetSoundInfo(SoundType type) const {
    // Points into the table's vector, so adding entries to the table can invalidate it.
    return soundStorageSO ? soundStorageSO->GetConcreteSound(type) : nullptr;
}

template <typename Fn>
void SoundManager::ForEach(Fn&& fn) {
    // The callback must not add players: growing the vector could move it while this loop walks
    // it.
    for (const auto& ref : audioSourceObjects) {
        if (AudioSourceObject* player = ref.Get()) fn(*player);
    }
}

template <typename Fn>
void SoundManager::ForSelection(Selection selection, Fn&& fn) {
    ForEach([&](AudioSourceObject& player) {
        // For SFX the right side is false, so a player matches when its type is not music, which
        // includes types the table does not list. All matches before any lookup.
        if (selection == Selection::All || IsMusic(player.SourceSoundType()) == (selection == Selection::Music))
            fn(player);
    });
}

template <typename Fn>
void SoundManager::ForType(SoundType type, Fn&& fn) {
    ForEach([&](AudioSourceObject& player) {
        // Idle players are not filtered out, so one that still holds the type gets the call too.
        if (player.SourceSoundType() == type) fn(player);
    });
}

// ---- Playing ----

void SoundManager::OnPlayAudio(SoundType type, float pitch) {
    // PlaySound throws when its player has no audio source. Catching here keeps that from reaching
    // whoever raised the event.
    try {
        const bool isMusic = IsMusic(type);
        AudioSourceObject* player = GetFreeAudioSource();
        const SomeSound* sound = GetSoundInfo(type);
        if (!player) throw std::runtime_error("no audio player could be made");
        // A null sound is passed on as it is; PlaySound then does nothing and the player stays
        // free.
        player->PlaySound(sound, GetMixerGroup(isMusic), false, pitch);
    } catch (const std::exception& e) {
        engine::Log::Error("Problem with SoundManager - {0}", e.what());
    }
}

void SoundManager::OnPlayAudioLoop(SoundType type, LoopCondition condition) {
    // Finished loops are dropped on each new request, which keeps the list from growing with every
    // loop ever played.
    std::erase_if(_loops, [](const engine::RoutineHandle& h) {
        return !engine::Runtime::Current().GetScheduler().IsRunning(h);
    });
    _loops.push_back(engine::Runtime::Current().GetScheduler().Start(
        IE_PlayLoop(type, std::move(condition), cancellationTokenSource.Token()), nullptr));
}

engine::Routine SoundManager::IE_PlayLoop(SoundType type, LoopCondition condition, CancellationToken token) {
    // `this` is only touched while the token is live: the manager ends these routines when
    // it is destroyed.
    engine::Ref<AudioSourceObject> player;
    // Both stay unset until playback has begun, so an error before that reaches the end of the
    // routine and stops nothing.
    uint64_t playback = 0;
    try {
        if (CheckSource(type)) co_return;
        AudioSourceObject* free = GetFreeAudioSource();
        if (!free) throw std::runtime_error("no audio player could be made");
        free->PlaySound(GetSoundInfo(type), GetMixerGroup(IsMusic(type)), true, 1.0f);
        // A type without a playable sound leaves the player free; polling on would only
        // risk stopping whatever takes that player next.
        if (!free->IsBusy() || free->SourceSoundType() != type) co_return;
        player = free;
        playback = free->PlaybackId();
        // The default 250 ms gives 0.25 s, so the sound can outlast its condition by about that
        // long.
        const float seconds = static_cast<float>(dellayToCheskSoundMs) / 1000.0f;
        // The token is tested first, so a cancelled loop does not call its condition again. An
        // empty condition counts as false and the sound is stopped right after it starts.
        while (!token.IsCancellationRequested() && condition && condition()) {
            co_await engine::WaitForSecondsRealtime(seconds);
        }
        if (token.IsCancellationRequested()) co_return;
    } catch (const std::exception& e) {
        engine::Log::Error("Problem with SoundManager - {0}", e.what());
        // A failing condition would otherwise leave its loop playing for good.
    }
    // Stop only our own playback: a stop request may have freed the player meanwhile and
    // another sound taken it.
    if (AudioSourceObject* p = player.Get(); p && p->PlaybackId() == playback && p->SourceSoundType() == type)
        p->StopSound();
}

// ---- Group switches ----

void SoundManager::SetSFX(bool isOn) {
    // Restores the level read at wake, not the one in force before switching off, so a volume set
    // on the mixer in between is lost.
    if (_mixer) _mixer->SetFloat(kSoundName, isOn ? startSoundVolume : engine::AudioMixer::kSilentDb);
}

void SoundManager::SetMusic(bool isOn) {
    if (_mixer) _mixer->SetFloat(kMusicName, isOn ? startMusicVolume : engine::AudioMixer::kSilentDb);
}
