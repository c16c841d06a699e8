/*
 * Turns a collider entering the water into a splash effect and, at limited intervals, a sound.
 * OnTriggerEnter finds the splash point with ClosestPoint and hands it to SplashWater, which takes
 * an inactive effect from the pool, else a spare, else a new instance. Effects join the pool when
 * first shown, and an inactive one there counts as free. Prewarm fills the spares beforehand, so
 * early splashes need no instantiation.
 */
#include "GameAsset/MiniGames/BreakingIce/Water.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Render/ParticleSystem.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::BreakingIce {

glm::vec3 Water::ClosestPoint(const engine::Collider& collider, const glm::vec3& target) {
    const engine::Transform& t = collider.GetTransform();
    // The work is done relative to the collider's centre in its own space, where the shapes are
    // axis-aligned. A target inside the shape, or a collider of another type, gives back the
    // target itself.
    const glm::vec3 local = t.InverseTransformPoint(target) - collider.Center();
    glm::vec3 nearest = local;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        nearest = glm::clamp(local, -0.5f * box->Size(), 0.5f * box->Size());
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        const float d = glm::length(local);
        if (d > sphere->Radius()) nearest = local * (sphere->Radius() / d);
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        // An upright capsule: the nearest point of its axis segment, pushed out by the radius.
        const float half = std::max(0.0f, 0.5f * capsule->Height() - capsule->Radius());
        // Height 2 and radius 0.5 give a half of 0.5: a target 3 below the centre clamps to -0.5,
        // and the radius carries the result to -1, the bottom.
        const glm::vec3 axis{0.0f, std::clamp(local.y, -half, half), 0.0f};
        const glm::vec3 out = local - axis;
        const float d = glm::length(out);
        nearest = d > capsule->Radius() ? axis + out * (capsule->Radius() / d) : local;
    }
    return t.TransformPoint(nearest + collider.Center());
}

void Water::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    const glm::vec3 centre = other->GetTransform().TransformPoint(other->Center());
    // Aiming below the centre picks the underside of the shape; one reaching deeper than 3 units
    // gets the point at that depth.
    SplashWater(ClosestPoint(*other, centre - glm::vec3(0.0f, kSplashDepth, 0.0f)));
    // Only the sound is limited; the splash is requested on every entry.
    if (!_enableSound) return;
    _enableSound = false;
    SoundManager::PlayAudio.Raise(SoundType::SFX_Ice_Water_Splash);
    Invoke([this] { _enableSound = true; }, kSoundCooldown);
}

void Water::Prewarm() {
    if (!_spareFx.empty() || !engine::Templates::Exists(_waterSplashFXPrefab)) return;
    _fxPooling.reserve(kSpareSplashes);
    _spareFx.reserve(kSpareSplashes);
    for (size_t i = 0; i < kSpareSplashes; ++i) {
        engine::GameObject* fx = engine::Templates::Instantiate(_waterSplashFXPrefab, GetGameObject());
        if (!fx) return;
        fx->SetActive(false);
        _spareFx.emplace_back(fx);
    }
    // Taken from the back: the first splash in play is the first one made.
    std::reverse(_spareFx.begin(), _spareFx.end());
}

void Water::SplashWater(const glm::vec3& position) {
    for (const engine::Ref<engine::GameObject>& pooled : _fxPooling) {
        engine::GameObject* fx = pooled.Get();
        if (!fx || fx->ActiveSelf()) continue;
        fx->GetTransform().SetPosition(position);
        fx->SetActive(true);
        return;
    }
    while (!_spareFx.empty()) {
        engine::GameObject* spare = _spareFx.back().Get();
        // Removed before the null check, so a destroyed spare is dropped and the loop moves on.
        _spareFx.pop_back();
        if (!spare) continue;
        spare->GetTransform().SetPosition(position);
        spare->SetActive(true);
        _fxPooling.emplace_back(spare);
        return;
    }
    engine::GameObject* fx = engine::Templates::Instantiate(_waterSplashFXPrefab, GetGameObject());
    if (!fx) {
        engine::Log::Error("Water '{}': the splash template '{}' could not be instantiated",
                           GetGameObject()->Name(), _waterSplashFXPrefab);
        return;
    }
    // The template's own rotation is kept; only its place is the splash's.
    fx->GetTransform().SetPosition(position);
    // Reached when the pool has no free effect and the spares are used up; the pool grows by one
    // and keeps it for reuse.
    _fxPooling.emplace_back(fx);
}

}  // namespace MiniGame::BreakingIce
