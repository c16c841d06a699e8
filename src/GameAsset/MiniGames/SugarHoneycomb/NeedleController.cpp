/*
 * Switches the needle between cutting and resting, then sends it off in two tweens: a lift, then a
 * sideways flight. Hiding is one-way: later calls to hide do nothing, and the sparks can no longer
 * be switched on.
 */
#include "GameAsset/MiniGames/SugarHoneycomb/NeedleController.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"

namespace MiniGame::SugarHoneycomb {

void NeedleController::SetCutting(bool cutting) {
    _cutting = cutting;
    if (engine::Animator* anim = _needleAnim.Get()) anim->SetSpeed(cutting ? 1.0f : 0.0f);
    if (engine::GameObject* spark = _sparkFX.Get()) {
        if (!_hiding) spark->SetActive(cutting);
    }
}

bool NeedleController::IsCutting() const {
    // The exact float comparison holds because SetCutting writes exactly 1 or 0.
    if (const engine::Animator* anim = _needleAnim.Get()) return anim->Speed() == 1.0f;
    return _cutting;
}

void NeedleController::HideNeedle() {
    if (_hiding) return;
    _hiding = true;
    if (engine::TrailRenderer* trail = _tipTrail.Get()) trail->Emitting = false;
    if (engine::GameObject* spark = _sparkFX.Get()) spark->SetActive(false);
    StartCoroutine(IE_HideNeedle());
}

engine::Routine NeedleController::IE_HideNeedle() {
    if (engine::Animator* anim = _needleAnim.Get()) anim->SetEnabled(false);
    engine::Transform* transform = &GetTransform();
    engine::Tween::Move(transform, transform->Position() + glm::vec3(0.0f, kLiftHeight, 0.0f), kLiftTime);
    co_await engine::WaitForSeconds(kLiftTime);
    // Read after the lift's wait, so the flight keeps the raised height and changes only x.
    const glm::vec3 at = transform->Position();
    engine::Ref<engine::Animator> anim = _needleAnim;
    engine::Ref<engine::GameObject> self = GetGameObject();
    // The flight ends after this routine has, so the callback holds Refs and checks them instead
    // of using raw pointers.
    engine::Tween::Move(transform, {kExitX, at.y, at.z}, kExitTime).OnComplete([anim, self] {
        // The animated model goes; the needle's own object stays for the candy to manage.
        if (engine::Animator* a = anim.Get()) {
            a->GetGameObject()->SetActive(false);
        } else if (engine::GameObject* o = self.Get()) {
            o->SetActive(false);
        }
    });
}

}  // namespace MiniGame::SugarHoneycomb
