/*
 * Gives each character found under this object a blob shadow once, in Start, then each frame casts
 * a ray down from every active one and hands its shadow the height of the surface below.
 * Characters added after Start get no shadow.
 */
#include "Content/MiniGames/TheFloorIsLava/GroundShadows.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/BlobShadow.h"
#include "GameAsset/MiniGames/PlayerBase.h"

namespace content::lava {

void GroundShadows::Start() {
    for (PlayerBase* character : GetGameObject()->GetComponentsInChildren<PlayerBase>(true)) {
        auto* shadow = character->GetGameObject()->AddComponent<engine::BlobShadow>();
        shadow->Radius = 0.5f;
        shadow->Opacity = 0.6f;
        shadow->FadeHeight = 3.0f;
        _shadows.emplace_back(shadow);
    }
}

void GroundShadows::LateUpdate() {
    // A ray that meets nothing within 8 units leaves GroundHeight at its last hit.
    for (const auto& ref : _shadows) {
        engine::BlobShadow* shadow = ref.Get();
        if (!shadow || !shadow->IsActiveAndEnabled()) continue;
        // From just under the feet, so the ray leaves the chicken's own ball behind.
        const glm::vec3 feet = shadow->GetTransform().Position() - glm::vec3(0.0f, 0.02f, 0.0f);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(feet, {0.0f, -1.0f, 0.0f}, 8.0f, engine::Physics::kAllLayers, hit,
                                     false))
            shadow->GroundHeight = hit.Point.y;
    }
}

}  // namespace content::lava
