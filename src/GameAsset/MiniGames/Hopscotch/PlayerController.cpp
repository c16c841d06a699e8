/*
 * Turns a left or right press into a jump target, moves the camera along and ends the run with the
 * win and the dance. After a counted landing, CheckLastStep either raises OnPlayerFinishJump,
 * which brings the jump buttons back, or starts the last jump itself when no step is left.
 */
#include "GameAsset/MiniGames/Hopscotch/PlayerController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "GameAsset/MiniGames/Hopscotch/EventManager.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/MiniGames/Shared/CharacterTurns.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::Hopscotch {

void PlayerController::Start() {
    _camera = engine::Camera::Main();
}

bool PlayerController::JumpLeft() {
    return JumpTo(true);
}

bool PlayerController::JumpRight() {
    return JumpTo(false);
}

bool PlayerController::JumpTo(bool left) {
    if (!IsAlive() || IsSafe()) return false;
    glm::vec3 target;
    // Past the last step the jump goes straight ahead onto the finish platform.
    if (!PanelPosition(_currentStep, left, target)) {
        // Only z changes: from z 20 the target is z 24, whichever side was asked for. A missing
        // bridge or glass leads here as well.
        target = GetTransform().Position() + glm::vec3(0.0f, 0.0f, kFinalJumpLength);
    }
    return StartJump(target);
}

void PlayerController::OnRunUpBegin() {
    // This predicate never ends the loop, so OnRunUpEnd has to stop the sound.
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Running, [] { return true; });
}

void PlayerController::OnRunUpEnd() {
    SoundManager::StopAudio.Raise(SoundType::SFX_Running);
}

void PlayerController::OnAimed() {
    // A count of 1 means the player stands on the first panel and aims for the second, so the
    // camera rests through the first hop.
    if (_currentStep != 1) return;
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    _enableCameraFollow = true;
    // With the player at z 6 and the camera at z -2 the offset is 8, and LateUpdate puts the
    // camera back at 6 - 8 = -2: following begins without a jerk.
    _cameraOffsetZ = GetTransform().Position().z - camera->GetTransform().Position().z;
}

void PlayerController::OnTakeOff() {
    // The base jump sounds for the player too; this chicken's hop is heard twice, as designed.
    SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
}

void PlayerController::LateUpdate() {
    if (!_enableCameraFollow) return;
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    engine::Transform& eye = camera->GetTransform();
    const glm::vec3 at = eye.Position();
    eye.SetPosition({at.x, at.y, GetTransform().Position().z - _cameraOffsetZ});
}

void PlayerController::OnLanded() {
    if (!IsSafe()) CheckLastStep();
}

void PlayerController::CheckLastStep() {
    const HopscotchController* game = Game();
    const BridgeController* bridge = game ? game->Bridge() : nullptr;
    const int steps = bridge ? static_cast<int>(bridge->Steps().size()) : 0;
    // On a bridge of 10 the tenth landing makes the count 10; JumpRight then finds no panel 10 and
    // aims for the platform.
    if (_currentStep >= steps) {
        JumpRight();
        return;
    }
    EventManager::OnPlayerFinishJump.Raise();
}

void PlayerController::OnFinishChallenge() {
    if (HopscotchController* game = Game()) game->GameWin();
    // Stops a hop still in its landing wait, which would otherwise go on to set IDLE over the
    // dance.
    StopAllCoroutines();
    if (_anim) _anim->ChangeCharacterState(CharacterState::DANCE);
    MiniGame::TurnSkinToFaceBack(*this);
}

}  // namespace MiniGame::Hopscotch
