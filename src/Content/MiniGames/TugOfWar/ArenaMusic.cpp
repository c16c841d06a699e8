/*
 * Starts the tune once, with a check that follows the arena object's active state, so disabling
 * this component alone does not end the loop.
 */
#include "Content/MiniGames/TugOfWar/ArenaMusic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace content::tugofwar {

void ArenaMusic::Start() {
    engine::Ref<engine::GameObject> arena(GetGameObject());
    SoundManager::PlayAudioLoop.Raise(SoundType::Music_TugOfWar, [arena] {
        const engine::GameObject* object = arena.Get();
        return object && object->ActiveInHierarchy();
    });
}

}  // namespace content::tugofwar
