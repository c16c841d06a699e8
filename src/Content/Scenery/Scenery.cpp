/*
 * Builds scene objects in code: each builder that places something creates a GameObject under its
 * parent, sets the transform in that parent's space and attaches the component that makes it
 * drawn, solid, lit or seen through. Block relies on Prop for its visible half and AddSkyAndSun on
 * AddSun for its light. No state is kept here between calls, and the raw pointers handed back let
 * the caller set further fields on what was just built.
 */
#include "Content/Scenery/Scenery.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SkyMaterial.h"
#include "GameAsset/MiniGames/SkyboxChanger/SkyboxChanger.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace content::scenery {

using engine::GameObject;

std::shared_ptr<engine::Material> Paint(const glm::vec4& color, const glm::vec3& emission) {
    auto material = engine::Material::Create(color);
    material->Emission = emission;
    return material;
}

// Adds a renderer but no collider, so a prop is only seen; use Block for something solid.
GameObject* Prop(GameObject* parent, const std::string& name, const std::shared_ptr<engine::Mesh>& mesh,
                 const std::shared_ptr<engine::Material>& material, const glm::vec3& position,
                 const glm::vec3& scale, const glm::vec3& euler) {
    GameObject* object = GameObject::Create(name, parent);
    engine::Transform& t = object->GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(euler);
    object->AddComponent<engine::MeshRenderer>(mesh, material);
    return object;
}

// The size goes to the collider and to the scale of the drawn child, while the block's own scale
// is left alone, so other children put under it are not stretched. With a unit cube and a size of
// (4, 1, 2), both the collider and the picture measure 4 by 1 by 2.
GameObject* Block(GameObject* parent, const std::string& name, const std::shared_ptr<engine::Mesh>& mesh,
                  const std::shared_ptr<engine::Material>& material, const glm::vec3& center,
                  const glm::vec3& size, const glm::vec3& euler, std::string_view tag) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetTag(std::string(tag));
    object->GetTransform().SetLocalPosition(center);
    object->GetTransform().SetLocalEulerAngles(euler);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    // The zero offset keeps the mesh centred on the collider. No angles are passed because the
    // child already inherits the block's turn; passing them again would turn the mesh twice.
    Prop(object, "mesh", mesh, material, glm::vec3(0.0f), size);
    return object;
}

engine::ParticleSystem* AddRunDust(GameObject* character, const glm::vec3& localPosition,
                                   const glm::vec4& color) {
    GameObject* object = GameObject::Create("SmokeRunFX", character);
    object->GetTransform().SetLocalPosition(localPosition);
    auto* dust = object->AddComponent<engine::ParticleSystem>();
    // Without this the dust could start before the character runs.
    dust->PlayOnAwake = false;
    dust->Looping = true;
    dust->EmissionRate = 14.0f;
    dust->MaxParticles = 24;
    dust->StartLifetime = {0.35f, 0.6f};
    dust->StartSpeed = {0.3f, 0.8f};
    dust->StartSize = {0.18f, 0.32f};
    dust->EndSize = 1.8f;
    dust->StartColor = color;
    dust->Shape = engine::ParticleShape::Hemisphere;
    dust->ShapeRadius = 0.15f;
    return dust;
}

engine::Light* AddSun(GameObject* parent, const glm::vec3& euler, float intensity) {
    GameObject* sun = GameObject::Create("Sun", parent);
    sun->GetTransform().SetLocalEulerAngles(euler);
    auto* light = sun->AddComponent<engine::Light>();
    light->Intensity = intensity;
    return light;
}

void AddSkyAndSun(GameObject& root, const std::string& skyName, const glm::vec3& top, const glm::vec3& horizon,
                  const glm::vec3& bottom, const glm::vec3& sunEuler, float sunIntensity) {
    auto sky = engine::SkyMaterial::Create(top, horizon, bottom);
    sky->Name = skyName;
    root.AddComponent<SkyboxChanger>()->SetNewSkyboxMaterial(sky);
    AddSun(&root, sunEuler, sunIntensity);
}

engine::Camera* AddMainCamera(GameObject* parent, const glm::vec3& localPosition, const glm::vec3& lookAt,
                              float fieldOfView, float farClipPlane) {
    GameObject* object = GameObject::Create("Main Camera", parent);
    object->SetTag("MainCamera");
    object->GetTransform().SetLocalPosition(localPosition);
    // The position must be set first, since the direction to the target is worked out from where
    // the camera stands at this moment.
    object->GetTransform().LookAt(lookAt);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->FieldOfView = fieldOfView;
    camera->FarClipPlane = farClipPlane;
    return camera;
}

}  // namespace content::scenery
