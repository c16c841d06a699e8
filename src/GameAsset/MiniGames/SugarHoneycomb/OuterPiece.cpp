/*
 * Slides a piece along its break direction with tweens that start from wherever the piece is now.
 */
#include "GameAsset/MiniGames/SugarHoneycomb/OuterPiece.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"

namespace MiniGame::SugarHoneycomb {

glm::vec3 OuterPiece::Unit() const {
    const float length = glm::length(_breakDir);
    // Only the direction counts: (0, 3, 0) gives (0, 1, 0). A near-zero vector gives zero,
    // avoiding a division by zero.
    return length > 1e-6f ? _breakDir / length : glm::vec3(0.0f);
}

void OuterPiece::BreakPiece() {
    engine::Transform* transform = &GetTransform();
    engine::Tween::Kill(transform);
    engine::Tween::Move(transform, transform->Position() + Unit(), kBreakTime);
}

void OuterPiece::RemovePiece() {
    engine::Transform* transform = &GetTransform();
    // Ends a break still running; a piece 0.4 units out then finishes 15.4 from its start.
    engine::Tween::Kill(transform);
    engine::Ref<engine::GameObject> object = GetGameObject();
    engine::Tween::Move(transform, transform->Position() + Unit() * kRemoveDistance, kRemoveTime)
        .OnComplete([object] {
            if (engine::GameObject* o = object.Get()) o->SetActive(false);
        });
}

}  // namespace MiniGame::SugarHoneycomb
