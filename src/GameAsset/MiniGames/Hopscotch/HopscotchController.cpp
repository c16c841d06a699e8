/*
 * Starts the looping tune when the controller wakes, and answers where characters take off and
 * land from two scene markers, with the controller's own position as the fallback for a marker
 * that is not set. Characters and the control panel reach the running game through Of, then ask it
 * for the bridge or for these points.
 */
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::Hopscotch {

namespace {
glm::vec3 MarkerPosition(const engine::Ref<engine::GameObject>& marker, const char* what,
                         const glm::vec3& fallback) {
    if (const engine::GameObject* object = marker.Get()) return object->GetTransform().Position();
    engine::Log::Error("HopscotchController: no {} marker is set; using {}, {}, {}", what, fallback.x,
                       fallback.y, fallback.z);
    return fallback;
}
}  // namespace

void HopscotchController::Awake() {
    MiniGameController::Awake();
    engine::Ref<HopscotchController> self(this);
    SoundManager::PlayAudioLoop.Raise(SoundType::Music_Hopscotch, [self] {
        // False once the controller can no longer be reached or the outcome is decided, so the
        // callback never reads a missing game.
        const HopscotchController* game = self.Get();
        return game && !game->IsGameOver();
    });
}

glm::vec3 HopscotchController::JumpPosition() const {
    return MarkerPosition(_jumpPosition, "JumpPosition", GetTransform().Position());
}

glm::vec3 HopscotchController::EndPosition() const {
    return MarkerPosition(_endPosition, "EndPosition", GetTransform().Position());
}

HopscotchController* HopscotchController::Of(const engine::Component* from) {
    return RunningGame::As<HopscotchController>(from);
}

}  // namespace MiniGame::Hopscotch
