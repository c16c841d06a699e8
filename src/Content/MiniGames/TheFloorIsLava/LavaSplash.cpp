/*
 * Turns a contact with a character into a splash effect, and has that effect prepared beforehand
 * if the component is enabled.
 */
#include "Content/MiniGames/TheFloorIsLava/LavaSplash.h"

#include "Content/Effects/Effects.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "GameAsset/MiniGames/PlayerBase.h"

namespace content::lava {

void LavaSplash::OnCollisionEnter(const engine::Collision& collision) {
    // Contacts reach switched-off components too; the splash is off in headless benches.
    if (!Enabled()) return;
    // The touching collider may sit on a child object, so the search for the character climbs from
    // there.
    engine::GameObject* other =
        collision.OtherCollider ? collision.OtherCollider->GetGameObject() : collision.Other;
    const PlayerBase* character = other ? other->GetComponentInParent<PlayerBase>() : nullptr;
    if (!character) return;
    // The droplets rise from the character's own position, not from the contact point.
    Effects::Splash(character->GetTransform().Position(), {1.0f, 0.55f, 0.12f, 0.95f});
}

void LavaSplash::Prewarm() {
    if (Enabled()) Effects::Prewarm(EffectKind::Splash);
}

}  // namespace content::lava
