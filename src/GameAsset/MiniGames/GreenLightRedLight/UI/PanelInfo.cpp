/*
 * Drives the info panel from three events: the game start hides the tutorial, and the green and
 * red events switch the light, the warning and the bar. A coroutine started in Awake alternates
 * the light until the first green event stops it. Subscriptions follow OnEnable and OnDisable,
 * each beside the base class's own call.
 */
#include "GameAsset/MiniGames/GreenLightRedLight/UI/PanelInfo.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GreenLightRedLight/EventManager.h"

namespace MiniGame::GreenLightRedLight {

void PanelInfo::Awake() {
    PanelInfoBase::Awake();
    _blinkRoutine = StartCoroutine(IE_Blink());
}

void PanelInfo::OnEnable() {
    PanelInfoBase::OnEnable();
    MiniGame::EventManager::OnGameStart.Subscribe(this, [this] { OnGameStart(); });
    // Inside this namespace the bare EventManager is the green-light one; the shared one with
    // OnGameStart needs the MiniGame:: prefix.
    EventManager::OnGreenLightShow.Subscribe(this, [this](float time) { OnGreenLightShow(time); });
    EventManager::OnRedLightShow.Subscribe(this, [this] { OnRedLightShow(); });
}

void PanelInfo::OnDisable() {
    PanelInfoBase::OnDisable();
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
    EventManager::OnGreenLightShow.Unsubscribe(this);
    EventManager::OnRedLightShow.Unsubscribe(this);
}

bool PanelInfo::IsBlinking() const {
    return IsCoroutineRunning(_blinkRoutine);
}

// Shows green at 0 s, red at 1 s, green at 2 s and so on. The loop has no exit of its own and ends
// only through its handle.
engine::Routine PanelInfo::IE_Blink() {
    bool green = true;
    while (true) {
        ShowLight(green ? _greenLight : _redLight);
        co_await engine::WaitForSeconds(kBlinkInterval);
        green = !green;
    }
}

void PanelInfo::ShowLight(const engine::Sprite& sprite) {
    if (engine::Image* image = _lightColor.Get()) image->SetSprite(sprite);
}

void PanelInfo::OnGameStart() {
    if (engine::GameObject* tutorial = _tutorial.Get()) tutorial->SetActive(false);
}

void PanelInfo::OnGreenLightShow(float time) {
    // Must come before ShowLight: a blink left running would replace the sprite at its next
    // switch.
    StopCoroutine(_blinkRoutine);
    if (engine::GameObject* warning = _warning.Get()) warning->SetActive(false);
    ShowLight(_greenLight);
    if (engine::Image* fill = _greenLightCoolDown.Get()) {
        fill->SetEnabled(true);
        fill->SetFillAmount(0.0f);
        // A fill tween left from an earlier phase would fight the new one over the same amount.
        // With a time of 4, the linear tween has the bar half full after 2 seconds.
        engine::Tween::Kill(fill);
        engine::Tween::FillAmount(fill, 1.0f, time).SetEase(engine::Ease::Linear);
    }
}

void PanelInfo::OnRedLightShow() {
    ShowLight(_redLight);
    if (engine::GameObject* warning = _warning.Get()) warning->SetActive(true);
    if (engine::Image* fill = _greenLightCoolDown.Get()) fill->SetEnabled(false);
}

}  // namespace MiniGame::GreenLightRedLight
