#include "Content/Skins/SkinShowcase.h"

#include "Content/Skins/SkinTemplates.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/BlobShadow.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DynamicGI.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderSettings.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Skin/CharacterAnimController.h"

#include <cmath>
#include <vector>

namespace content {
namespace {

ShowcaseView g_view = ShowcaseView::Lineup;

/// A bright day sky, set on the first frame (a scene load resets the sky after the builder).
class ShowcaseSky : public engine::Component {
public:
    void Start() override {
        auto sky = engine::SkyMaterial::Create({0.30f, 0.60f, 0.98f}, {0.78f, 0.90f, 1.0f}, {0.55f, 0.75f, 0.55f});
        engine::RenderSettings::SetSkybox(sky);
        engine::DynamicGI::UpdateEnvironment();
    }
};

/// Runs round a circle at the default speed, on the physics step.
class ShowcaseRunner : public PlayerBase {
public:
    glm::vec3 Centre{0.0f};
    void FixedUpdate() override {
        const glm::vec3 away = GetTransform().Position() - Centre;
        const glm::vec2 tangent = glm::normalize(glm::vec2(-away.z, away.x) + 0.0001f);
        Move(tangent);
    }
};

/// Hops in place every 1.2 seconds.
class ShowcaseJumper : public PlayerBase {
public:
    void FixedUpdate() override {
        _sinceJump += 0.02f;
        if (!IsOnGround) return;
        if (_sinceJump > 0.35f && _anim) _anim->ChangeCharacterState(CharacterState::IDLE);
        if (_sinceJump > 1.2f) {
            _sinceJump = 0.0f;
            Jump();
        }
    }

private:
    float _sinceJump = 0.6f;
};

engine::GameObject* Ground(const glm::vec3& size) {
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.25f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize(size);
    ground->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* lawn = engine::GameObject::Create("Lawn", ground);
    lawn->GetTransform().SetLocalScale(size);
    lawn->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create({0.47f, 0.80f, 0.38f, 1.0f}));
    return ground;
}

void Sun() {
    auto* sun = engine::GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>()->Intensity = 1.05f;
}

void Eye(const glm::vec3& position, const glm::vec3& target, float fov) {
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition(position);
    eye->GetTransform().LookAt(target);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->FieldOfView = fov;
    camera->CullingMask = ~(1u << 30);  // the skin stage's layer is not part of the world
}

void BuildLineup() {
    Ground({40.0f, 0.5f, 40.0f});
    const std::vector<std::string> names = SkinTemplateNames();
    const int perRow = static_cast<int>((names.size() + 1) / 2);
    for (size_t i = 0; i < names.size(); ++i) {
        const int row = static_cast<int>(i) / perRow;
        const int col = static_cast<int>(i) % perRow;
        // The back row sits between the front row's chickens, so every one is seen whole.
        const float x = (static_cast<float>(col) - (perRow - 1) * 0.5f) * 1.05f + (row == 1 ? 0.52f : 0.0f);
        engine::GameObject* skin = engine::Templates::Instantiate(names[i]);
        if (!skin) continue;
        skin->GetTransform().SetPosition({x, 0.0f, row == 0 ? 0.0f : 1.5f});
        skin->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        auto* anim = skin->GetComponent<CharacterAnimController>();
        const CharacterState states[] = {CharacterState::DANCE, CharacterState::IDLE, CharacterState::MAKE_POSE};
        if (anim) anim->ChangeCharacterState(states[i % 3]);
    }
    Eye({0.0f, 3.4f, -9.5f}, {0.0f, 0.7f, 0.7f}, 34.0f);
}

template <typename T>
T* Character(const char* name, const glm::vec3& position) {
    auto* object = engine::GameObject::Create(name);
    object->SetTag("Other Player");
    object->GetTransform().SetPosition(position);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* capsule = object->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0.0f, 0.5f, 0.0f});
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.0f);
    auto* character = object->AddComponent<T>();
    character->SetMoveByRigidbody(true);
    return character;
}

void BuildAction() {
    Ground({30.0f, 0.5f, 30.0f});
    Character<ShowcaseRunner>("Runner", {-1.6f, 0.05f, 0.0f})->Centre = {-0.4f, 0.0f, 0.8f};
    Character<ShowcaseJumper>("Jumper", {1.0f, 0.05f, 0.0f});
    Eye({0.0f, 2.2f, -5.5f}, {0.0f, 0.6f, 0.5f}, 40.0f);
}

void BuildShowcase(engine::Scene&) {
    engine::GameObject::Create("Sky")->AddComponent<ShowcaseSky>();
    Sun();
    if (g_view == ShowcaseView::Lineup) {
        BuildLineup();
    } else {
        BuildAction();
    }
}

}  // namespace

void SetShowcaseView(ShowcaseView view) { g_view = view; }

void RegisterSkinShowcase() {
    engine::SceneManager::RegisterScene(kSkinShowcaseScene, BuildShowcase);
    engine::Console::Register("skins", "skins [lineup|action]", [](const engine::Console::Args& args) {
        const std::string view = args.size() > 1 ? args[1] : "lineup";
        if (view != "lineup" && view != "action") return engine::CommandResult::Fail("usage: skins [lineup|action]");
        SetShowcaseView(view == "action" ? ShowcaseView::Action : ShowcaseView::Lineup);
        engine::SceneManager::LoadScene(kSkinShowcaseScene);
        return engine::CommandResult::Frames(1);
    });
}

}  // namespace content
