/*
 * Requests the loop once, with a check that fails when this component is gone, disabled or on an
 * inactive object.
 */
#include "Content/MiniGames/TheFloorIsLava/MusicLoop.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace content::lava {

void MusicLoop::Start() {
    engine::Ref<MusicLoop> self(this);
    SoundManager::PlayAudioLoop.Raise(_tune, [self] {
        const MusicLoop* loop = self.Get();
        return loop && loop->IsActiveAndEnabled();
    });
}

}  // namespace content::lava
