/*
 * Animates the drawn lava from one running clock. Awake takes the lake's size from the box
 * collider, gives the surface mesh its own material and scatters crusts and bubbles; Update then
 * moves, scales and recolours them. The parts are held by Ref and looked up each frame, so a
 * missing one is skipped.
 */
#include "Content/MiniGames/TheFloorIsLava/LavaSurface.h"

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "Content/Scenery/Scenery.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"

namespace content::lava {
namespace {

constexpr int kBubbles = 26;
constexpr int kCrusts = 18;
constexpr float kCrustWrap = 40.0f;  // crusts drift along z and wrap round over this length

}  // namespace

void LavaSurface::Awake() {
    engine::GameObject* self = GetGameObject();
    auto* box = self->GetComponent<engine::BoxCollider>();
    const glm::vec3 size = box ? box->Size() : glm::vec3(40.0f, 1.0f, 40.0f);
    // Takes the box as centred on the object, so the fallback height of 1 puts the top at 0.5.
    const float top = 0.5f * size.y;
    // The block's own drawn mesh becomes the glowing, breathing surface.
    if (engine::GameObject* mesh = self->FindChild("mesh")) {
        _surface = &mesh->GetTransform();
        if (auto* renderer = mesh->GetComponent<engine::MeshRenderer>()) {
            // A copy, so the pulsing glow does not spread to other objects sharing the original
            // material.
            _glow = renderer->Material() ? std::make_shared<engine::Material>(*renderer->Material())
                                         : std::make_shared<engine::Material>();
            renderer->SetMaterial(_glow);
        }
    }
    const auto crust = scenery::Paint({0.45f, 0.12f, 0.04f, 1.0f}, {0.15f, 0.03f, 0.0f});
    const auto bubble = scenery::Paint({1.0f, 0.70f, 0.20f, 1.0f}, {1.0f, 0.55f, 0.1f});
    const auto flat = engine::Mesh::Sphere(0.5f, 10, 6, false);
    for (int i = 0; i < kCrusts; ++i) {
        // Crusts fill the whole wrap length, z from -20 to 20, whatever the lake's size, matching
        // the range Update keeps them in.
        const glm::vec3 at{engine::Random::Range(-0.45f, 0.45f) * size.x, top + 0.02f,
                           engine::Random::Range(-0.5f, 0.5f) * kCrustWrap};
        const float s = engine::Random::Range(1.0f, 2.6f);
        engine::GameObject* piece = scenery::Prop(self, "Crust" + std::to_string(i), flat, crust, at,
                                                  {s, 0.08f, s * engine::Random::Range(0.6f, 1.2f)});
        _crusts.push_back({&piece->GetTransform(), engine::Random::Range(0.15f, 0.35f)});
    }
    for (int i = 0; i < kBubbles; ++i) {
        const glm::vec3 at{engine::Random::Range(-0.3f, 0.3f) * size.x, top,
                           engine::Random::Range(-0.45f, 0.45f) * size.z};
        // Zero scale keeps a bubble unseen until Update first sizes it.
        engine::GameObject* piece =
            scenery::Prop(self, "Bubble" + std::to_string(i), flat, bubble, at, glm::vec3(0.0f));
        _bubbles.push_back({&piece->GetTransform(), engine::Random::Range(0.0f, 1.0f),
                            engine::Random::Range(1.2f, 2.6f), engine::Random::Range(0.25f, 0.6f)});
    }
}

void LavaSurface::Update() {
    const float dt = engine::Time::DeltaTime();
    _time += dt;
    if (_glow) {
        // Shifts the sine into 0 to 1, so the red emission swings between 0.75 and 1.0 about every
        // 4.8 seconds.
        const float wave = 0.5f + 0.5f * std::sin(_time * 1.3f);
        _glow->Emission = glm::vec3(0.75f, 0.24f, 0.02f) + wave * glm::vec3(0.25f, 0.12f, 0.02f);
    }
    if (engine::Transform* surface = _surface.Get()) {
        glm::vec3 p = surface->LocalPosition();
        p.y = 0.04f * std::sin(_time * 0.8f);
        surface->SetLocalPosition(p);
    }
    for (Crust& crust : _crusts) {
        engine::Transform* body = crust.Body.Get();
        if (!body) continue;
        glm::vec3 p = body->LocalPosition();
        p.z -= crust.Speed * dt;
        // Adding the full length keeps the overshoot: -20.1 becomes 19.9, so the spacing between
        // crusts survives the wrap.
        if (p.z < -0.5f * kCrustWrap) p.z += kCrustWrap;
        body->SetLocalPosition(p);
    }
    for (Bubble& bubble : _bubbles) {
        engine::Transform* body = bubble.Body.Get();
        if (!body) continue;
        // Each bubble swells over its period and pops, then a new one starts.
        const float t = std::fmod(_time / bubble.Period + bubble.Phase, 1.0f);
        // The half sine peaks at t = 0.5 and the cut at 0.85 makes the pop: a bubble of size 0.5
        // shrinks to about 0.23, then vanishes until its next period.
        const float s = bubble.Size * std::sin(t * 3.14159f) * (t < 0.85f ? 1.0f : 0.0f);
        body->SetLocalScale({s, 0.6f * s, s});
    }
}

}  // namespace content::lava
