/*
 * Shows the pull as a marker on a bar and as a rope sound. Start measures the distance from the
 * player to the abyss edge; after the game-start event, each Update places the marker from the
 * current distance and then derives the tension from the marker's position. A change of tension
 * switches the warning and the sound loop. Game over stops the updates and both loops for good.
 */
#include "GameAsset/MiniGames/TugOfWar/UI/PanelInfo.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::TugOfWar {

namespace {
// Lower limit for the start distance, which UpdateMarker divides by.
constexpr float kMinStartDistance = 1e-4f;
}

// Centres the marker first, so each early return leaves it at 0. _canMeasure is set only at the
// end, once the player, the dead zone and a usable start distance are all there.
void PanelInfo::Start() {
    PanelInfoBase::Start();
    if (engine::RectTransform* marker = _progressBar.Get()) marker->SetAnchoredPosition({0.0f, 0.0f});
    TugOfWarController* controller = RunningGame::As<TugOfWarController>(this);
    const std::string game = controller ? controller->GetGameObject()->Name() : std::string("(no game)");
    PlayerBase* player = controller ? controller->Player() : nullptr;
    engine::BoxCollider* deadZone = _deadZone.Get();
    if (!player || !deadZone) {
        engine::Log::Error(
            "PanelInfo in '{}': the bar needs the player and the player's dead zone; it stays centred", game);
        return;
    }
    _player = player->GetGameObject();
    const auto* capsule = player->GetComponent<engine::CapsuleCollider>();
    const float r = capsule ? capsule->Radius() : 0.0f;
    const glm::vec3 zone = deadZone->GetTransform().Position();
    // The edge is moved from the zone's centre toward lower z by half the box's x size plus the
    // player's radius. With the centre at z 10, size 4 and radius 0.5, it lies at 10 - 2.5 = 7.5.
    // Without a capsule the radius counts as 0.
    _endPos = {zone.x, zone.y, zone.z - (r + 0.5f * deadZone->Size().x)};
    _startDistance = glm::distance(player->GetTransform().Position(), _endPos);
    // Written as a negated comparison so that a NaN distance is rejected too.
    if (!(_startDistance > kMinStartDistance)) {
        engine::Log::Error(
            "PanelInfo in '{}': the player starts at the abyss edge (start distance {}), so the bar cannot "
            "show the pull; it stays centred",
            game, _startDistance);
        return;
    }
    _canMeasure = true;
}

void PanelInfo::OnEnable() {
    PanelInfoBase::OnEnable();
    MiniGame::EventManager::OnGameStart.Subscribe(this, [this] { OnGameStart(); });
    MiniGame::EventManager::OnGameOver.Subscribe(this, [this] { OnGameOver(); });
}

void PanelInfo::OnDisable() {
    PanelInfoBase::OnDisable();
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
    MiniGame::EventManager::OnGameOver.Unsubscribe(this);
}

// A missing marker reads as 0, which CheckTension takes as calm.
float PanelInfo::MarkerX() const {
    const engine::RectTransform* marker = _progressBar.Get();
    return marker ? marker->AnchoredPosition().x : 0.0f;
}

// The marker must move before the tension check, which reads its new position.
void PanelInfo::Update() {
    if (!_isGameStart || _isStopped) return;
    UpdateMarker();
    CheckTension();
}

// Maps the relative change in distance to half the bar's width. With a start distance of 8 and a
// bar 400 wide, a distance of 6 gives -0.25 * 200 = -50, and 16 or more gives 200.
void PanelInfo::UpdateMarker() {
    engine::RectTransform* marker = _progressBar.Get();
    const engine::RectTransform* background = _progressBG.Get();
    const engine::GameObject* player = _player.Get();
    if (!_canMeasure || !marker || !background || !player) return;
    const float halfWidth = 0.5f * background->SizeDelta().x;
    const float distance = glm::distance(player->GetTransform().Position(), _endPos);
    // Kept on the bar when the player is past either end.
    const float x = std::clamp((distance - _startDistance) / _startDistance, -1.0f, 1.0f) * halfWidth;
    marker->SetAnchoredPosition({x, 0.0f});
}

// Acts only when the state flips, so the warning and the loop are not triggered again each frame.
// On a bar 400 wide, the rope is tense once the marker is more than 100 from the centre.
void PanelInfo::CheckTension() {
    const engine::RectTransform* background = _progressBG.Get();
    if (!background) return;
    const float calm = kCalmBand * background->SizeDelta().x;
    const bool tense = std::abs(MarkerX()) > calm;
    if (tense != _isTense) SetTense(tense);
}

void PanelInfo::SetTense(bool tense) {
    // Must be set before LoopRopeSound: the new loop's condition compares against it, and the old
    // loop's condition turns false through it.
    _isTense = tense;
    if (engine::GameObject* warning = _tenseWarning.Get()) warning->SetActive(tense);
    LoopRopeSound(tense);
}

void PanelInfo::LoopRopeSound(bool tense) {
    // The condition can outlive this call, so it holds a Ref rather than a bare this and turns
    // false when the Ref is empty.
    engine::Ref<PanelInfo> self(this);
    // Each loop runs while the rope stays in its state; the sound manager never starts a
    // loop that is already playing.
    SoundManager::PlayAudioLoop.Raise(
        tense ? SoundType::SFX_Tug_Rope_Stress : SoundType::SFX_Tug_Rope_Progress, [self, tense] {
            const PanelInfo* panel = self.Get();
            return panel && !panel->_isStopped && panel->_isTense == tense;
        });
}

void PanelInfo::OnGameStart() {
    _isGameStart = true;
    LoopRopeSound(false);
}

// _isStopped ends Update's work and makes the loop conditions false. Both sounds are also stopped
// explicitly, whichever one was playing.
void PanelInfo::OnGameOver() {
    _isStopped = true;
    if (engine::GameObject* warning = _tenseWarning.Get()) warning->SetActive(false);
    SoundManager::StopAudio.Raise(SoundType::SFX_Tug_Rope_Progress);
    SoundManager::StopAudio.Raise(SoundType::SFX_Tug_Rope_Stress);
}

}  // namespace MiniGame::TugOfWar
