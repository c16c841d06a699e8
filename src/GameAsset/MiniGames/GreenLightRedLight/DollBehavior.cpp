/*
 * Runs the light cycle on two countdowns that take turns: when one runs out, Update calls the Show
 * method of the other colour, which sets the next countdown and raises the light event. The game
 * start event shows the first green, and Update does nothing before it. The controller is looked
 * up in Start; without it the countdowns stand still.
 */
#include "GameAsset/MiniGames/GreenLightRedLight/DollBehavior.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightRedLightController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/MiniGames/GreenLightRedLight/EventManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/GreenLightRedLightController.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::GreenLightRedLight {

namespace {

/// The tune's pitch that makes its first clip last exactly the green phase; 1 when the
/// sound table has no clip for it.
float GreenLightPitch(float duration) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return 1.0f;
    const SomeSound* info = sound->GetSoundInfo(SoundType::SFX_RG_Green_Light);
    if (!info || info->audioClip.empty() || !info->audioClip.front() ||
        info->audioClip.front()->Length() <= 0.0f) {
        engine::Log::Warning(
            "DollBehavior: the sound table has no clip for SFX_RG_Green_Light; the tune plays at pitch 1");
        return 1.0f;
    }
    // A 6 s clip over a 3 s green gives pitch 2, and over 5 s gives 1.2. The duration must be
    // above zero, which holds for the values of GreenLightDuration.
    return info->audioClip.front()->Length() / duration;
}

}  // namespace

// With a uniform draw, 3 s comes up in 20 % of the greens and 5 s and 7 s in 40 % each, an average
// of 5.4 s.
float DollBehavior::GreenLightDuration(float r) {
    if (r < 0.2f) return 3.0f;
    if (r < 0.6f) return 5.0f;
    return 7.0f;
}

void DollBehavior::Start() {
    _gameController = RunningGame::As<GreenLightRedLightController>(this);
    if (!_gameController.Get()) {
        engine::Log::Error("DollBehavior '{}': no green light, red light game is running",
                           GetGameObject()->Name());
    }
}

void DollBehavior::OnEnable() {
    // The MiniGame qualifier matters: inside this namespace a plain EventManager is the hub of the
    // light events.
    MiniGame::EventManager::OnGameStart.Subscribe(this, [this] { OnGameStart(); });
    MiniGame::EventManager::OnGameOver.Subscribe(this, [this] { OnGameOver(); });
}

void DollBehavior::OnDisable() {
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
    MiniGame::EventManager::OnGameOver.Unsubscribe(this);
}

void DollBehavior::OnGameStart() {
    _isGameStarted = true;
    ShowGreenLight();
}

void DollBehavior::OnGameOver() {
    // Nothing in this class clears the flag again, so the cycle ends for good with this instance.
    _isStopped = true;
    SoundManager::StopAudio.Raise(SoundType::SFX_RG_Green_Light);
}

void DollBehavior::Update() {
    GreenLightRedLightController* controller = _gameController.Get();
    // Leaving before the subtraction freezes both countdowns during a pause, so the phase resumes
    // with the time it had left.
    if (!_isGameStarted || _isStopped || !controller || controller->GamePaused() || controller->IsGameOver())
        return;
    const float dt = engine::Time::DeltaTime();
    if (_greenLightTime > 0.0f) {
        _greenLightTime -= dt;
        // Overshoot is not carried over: 0.02 s left and a 0.03 s frame end the green at -0.01,
        // and the red still gets its full length.
        if (_greenLightTime <= 0.0f) ShowRedLight();
    } else if (_redLightTime > 0.0f) {
        _redLightTime -= dt;
        if (_redLightTime <= 0.0f) ShowGreenLight();
    }
}

void DollBehavior::ShowGreenLight() {
    const float duration = GreenLightDuration(engine::Random::Value());
    // Set before the event is raised, so a listener that reads GreenLightTime() already sees the
    // new phase.
    _greenLightTime = duration;
    SoundManager::PlayAudioCustomPitch.Raise(SoundType::SFX_RG_Green_Light, GreenLightPitch(duration));
    EventManager::OnGreenLightShow.Raise(duration);
    SetLookBack(false);
}

void DollBehavior::ShowRedLight() {
    // Listeners run before the red countdown is drawn, so RedLightTime() is not yet valid inside
    // their handlers.
    EventManager::OnRedLightShow.Raise();
    _redLightTime = engine::Random::Range(kMinRedLightTime, kMaxRedLightTime);
    SetLookBack(true);
    SoundManager::PlayAudio.Raise(SoundType::SFX_RG_Scan);
}

void DollBehavior::SetLookBack(bool lookBack) {
    if (engine::Animator* anim = _anim.Get()) anim->SetBool(kLookBack, lookBack);
}

}  // namespace MiniGame::GreenLightRedLight
