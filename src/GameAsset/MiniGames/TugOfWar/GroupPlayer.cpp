#include "GameAsset/MiniGames/TugOfWar/GroupPlayer.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/TugOfWar/CharacterBehavior.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "GameAsset/Skin/CharacterAnimController.h"

namespace MiniGame::TugOfWar {

void GroupPlayer::OnEnable() {
    MiniGame::EventManager::OnGameStart.Subscribe(this, [this] { OnGameStart(); });
    MiniGame::EventManager::OnPlayerEliminate.Subscribe(this,
                                                        [this](PlayerBase* p) { OnPlayerEliminate(p); });
    MiniGame::EventManager::OnGameWin.Subscribe(this, [this] { OnGameWin(); });
    MiniGame::EventManager::OnGameLose.Subscribe(this, [this] { OnGameLose(); });
}

void GroupPlayer::OnDisable() {
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
    MiniGame::EventManager::OnPlayerEliminate.Unsubscribe(this);
    MiniGame::EventManager::OnGameWin.Unsubscribe(this);
    MiniGame::EventManager::OnGameLose.Unsubscribe(this);
}

void GroupPlayer::OnGameStart() {
    for (CharacterBehavior* member : _players) {
        if (member) member->StartTug();
    }
}

void GroupPlayer::OnPlayerEliminate(PlayerBase* player) {
    TugOfWarController* controller = RunningGame::As<TugOfWarController>(this);
    if (!controller || controller->IsGameOver()) return;
    const auto it = std::find(_players.begin(), _players.end(), player);
    if (it == _players.end()) return;
    // A team too small to be cut down to three never collapses.
    if (_players.size() < kCollapseSize + 1) return;
    _players.erase(it);
    if (_players.size() != kCollapseSize) return;
    if (_isMySide) {
        controller->GameLose();
    } else {
        controller->GameWin();
    }
    // The result has already sent this team over the edge; the collapse sends the anchor a
    // second time, so it goes down twice as hard.
    EliminateAll();
    PullIntoTheAbyss();
}

void GroupPlayer::OnGameWin() {
    if (_isMySide) {
        Dance();
    } else {
        FallIntoTheAbyss();
    }
}

void GroupPlayer::OnGameLose() {
    if (_isMySide) {
        FallIntoTheAbyss();
    } else {
        Dance();
    }
}

void GroupPlayer::Dance() {
    for (CharacterBehavior* member : _players) {
        if (member && member->Anim()) member->Anim()->ChangeCharacterState(CharacterState::DANCE);
    }
}

void GroupPlayer::FallIntoTheAbyss() {
    PullIntoTheAbyss();
    EliminateAll();
}

void GroupPlayer::EliminateAll() {
    // Each elimination is announced while the list is walked; the game is over by now, so
    // nobody changes it, but a copy keeps the walk safe whatever a listener does.
    const std::vector<CharacterBehavior*> members = _players;
    for (CharacterBehavior* member : members) {
        if (member) member->Eliminate();
    }
}

void GroupPlayer::PullIntoTheAbyss() {
    if (!_ropeConnect.Get()) {
        engine::Log::Warning("GroupPlayer '{}': no rope anchor to pull into the abyss",
                             GetGameObject()->Name());
        return;
    }
    ++_pullsStarted;
    StartCoroutine(IE_PullIntoTheAbyss());
}

engine::Routine GroupPlayer::IE_PullIntoTheAbyss() {
    engine::Ref<engine::Rigidbody> anchorRef = _ropeConnect;
    TugOfWarController* controller = RunningGame::As<TugOfWarController>(this);
    engine::Rigidbody* anchor = anchorRef.Get();
    if (!anchor || !controller || !controller->Battle()) co_return;
    const glm::vec3 toBattle =
        controller->Battle()->GetTransform().Position() - anchor->GetTransform().Position();
    const float length = glm::length(toBattle);
    const glm::vec3 d = length > 1e-5f ? toBattle / length : glm::vec3(0.0f);
    // The anchor rode the rope; from here it is a loose weight that falls.
    anchor->SetIsKinematic(false);
    anchor->SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                           engine::RigidbodyConstraints::FreezePositionX);
    while ((anchor = anchorRef.Get()) && anchor->GetTransform().Position().y > 0.0f) {
        anchor->AddForce(d * kPullAcceleration, engine::ForceMode::Acceleration);
        co_await engine::WaitForEndOfFrame();
    }
}

}  // namespace MiniGame::TugOfWar
