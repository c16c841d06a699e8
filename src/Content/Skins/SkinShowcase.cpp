/*
 * Builds a scene for looking at the character skins, in one of two views. The lineup stands the
 * skin templates in rows on a lawn, with a coin counter, a dancing picture and the skin icons on a
 * canvas above; the action view has one character running in a circle and one hopping. The chosen
 * view is kept in a file-wide variable that the scene builder reads when the scene is built. The
 * console command therefore sets the view first and loads the scene second, and a dump section
 * reports the preview and renderer state.
 */
#include "Content/Skins/SkinShowcase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Content/Skins/SkinTemplates.h"
#include "Content/UI/Coins/CoinBoardBuilder.h"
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
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Skin/SkinPreview.h"
#include "GameAsset/Skin/SkinRenderer.h"
#include "GameAsset/UI/CoinBoard.h"

namespace content {
namespace {

// Read while the scene is being built; changing it leaves a scene that already stands as it is.
ShowcaseView g_view = ShowcaseView::Lineup;

/// A bright day sky, set on the first frame (a scene load resets the sky after the builder).
class ShowcaseSky : public engine::Component {
public:
    void Start() override {
        auto sky =
            engine::SkyMaterial::Create({0.30f, 0.60f, 0.98f}, {0.78f, 0.90f, 1.0f}, {0.55f, 0.75f, 0.55f});
        engine::RenderSettings::SetSkybox(sky);
        // Comes after SetSkybox, so that the environment is updated from the new sky and not from
        // the one before.
        engine::DynamicGI::UpdateEnvironment();
    }
};

/// Runs round a circle at the default speed, on the physics step.
class ShowcaseRunner : public PlayerBase {
public:
    // Just x and z matter, as the runner's direction ignores height.
    glm::vec3 Centre{0.0f};
    void FixedUpdate() override {
        const glm::vec3 away = GetTransform().Position() - Centre;
        // Turning the offset from the centre by a quarter gives the direction along the circle.
        // From (-1.5, 0.4) round (-0.4, 0.9) the offset is (-1.1, -0.5), so the run starts towards
        // (0.5, -1.1), about (0.41, -0.91) once normalised. The small addend keeps a runner
        // exactly at the centre from normalising a zero vector.
        const glm::vec2 tangent = glm::normalize(glm::vec2(-away.z, away.x) + 0.0001f);
        Move(tangent);
    }
};

/// Hops in place every 1.2 seconds.
class ShowcaseJumper : public PlayerBase {
public:
    void FixedUpdate() override {
        // Counts 0.02 s per physics step, in the air as well, so the interval is measured from hop
        // to hop and not from the landing. A different physics step would change the real
        // interval.
        _sinceJump += 0.02f;
        if (!IsOnGround) return;
        // Back to idle once the character stands and 0.35 s have passed since the hop. This comes
        // before the jump below, so in a step that does both, the jump has the last word on the
        // pose.
        if (_sinceJump > 0.35f && _anim) _anim->ChangeCharacterState(CharacterState::IDLE);
        if (_sinceJump > 1.2f) {
            _sinceJump = 0.0f;
            Jump();
        }
    }

private:
    // Starts halfway, so the first hop comes after about 0.6 s instead of 1.2.
    float _sinceJump = 0.6f;
};

engine::GameObject* Ground(const glm::vec3& size) {
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
    // Half of the 0.5 thickness both views pass, so the top of the ground lies at y = 0, where the
    // skins are placed. A different thickness needs a different offset here.
    ground->GetTransform().SetPosition({0.0f, -0.25f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize(size);
    ground->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The lawn is a child so that it alone is scaled. Scaling the ground itself would stretch the
    // collider, which already has the full size, and the lawn a second time.
    auto* lawn = engine::GameObject::Create("Lawn", ground);
    lawn->GetTransform().SetLocalScale(size);
    lawn->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                             engine::Material::Create({0.47f, 0.80f, 0.38f, 1.0f}));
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
    // The position has to be set first, as the direction to the target depends on it.
    eye->GetTransform().LookAt(target);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->FieldOfView = fov;
    camera->CullingMask = ~(1u << 30);  // the skin stage's layer is not part of the world
}

void BuildLineup() {
    Ground({40.0f, 0.5f, 40.0f});
    const std::vector<std::string> names = SkinTemplateNames();
    // Rows of four, front to back; each row shifted half a place so the one behind shows.
    constexpr int kPerRow = 4;
    for (size_t i = 0; i < names.size(); ++i) {
        const int row = static_cast<int>(i) / kPerRow;
        const int col = static_cast<int>(i) % kPerRow;
        // The last row may be short and is centred on its own count: with 10 skins, row 2 holds
        // min(4, 10 - 8) = 2.
        const int inRow = std::min(kPerRow, static_cast<int>(names.size()) - row * kPerRow);
        // In a full row the first skin stands at -1.5 * 1.3 = -1.95, moved to -2.3 in even rows
        // and -1.6 in odd ones. The two shifts differ by 0.7, about half the spacing of 1.3.
        const float x =
            (static_cast<float>(col) - (inRow - 1) * 0.5f) * 1.3f + (row % 2 == 1 ? 0.35f : -0.35f);
        engine::GameObject* skin = engine::Templates::Instantiate(names[i]);
        // A template that cannot be made leaves its place empty; the others keep theirs.
        if (!skin) continue;
        skin->GetTransform().SetPosition({x, 0.0f, static_cast<float>(row) * 1.5f});
        // The camera stands at negative z, so the skins are turned round to face it.
        skin->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        auto* anim = skin->GetComponent<CharacterAnimController>();
        const CharacterState states[] = {CharacterState::DANCE, CharacterState::IDLE,
                                         CharacterState::MAKE_POSE};
        if (anim) anim->ChangeCharacterState(states[i % 3]);
    }
    Eye({0.0f, 7.0f, -12.5f}, {0.0f, -0.3f, 2.4f}, 40.0f);

    // Over the lawn: the coin counter, and every skin's icon as the shop shows it.
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvas);
    CoinBoard* coins = BuildCoinBoard(canvas);
    engine::RectTransform::Of(coins->GetGameObject())
        ->Place({1.0f, 1.0f}, {-kCoinBoardWidth * 0.5f - 40.0f, -kCoinBoardHeight * 0.5f - 60.0f},
                {kCoinBoardWidth, kCoinBoardHeight});
    // The skin renderer's dancing picture, as the unlock panel shows it.
    if (SkinRenderer* renderer = SkinRenderer::Instance()) {
        // With more than eight skins the ninth is shown, otherwise the first.
        renderer->ShowSkin(names.size() > 8 ? names[8] : names.front());
        auto* dancer = engine::GameObject::Create("SkinRendererPicture", canvas);
        engine::RectTransform::Of(dancer)->Place({0.5f, 0.0f}, {0.0f, 395.0f}, {300.0f, 375.0f});
        dancer->AddComponent<engine::RawImage>()->SetTexture(renderer->Texture());
    }
    // Two rows of icons, rounded up so an odd count fits: 9 skins give 5 and 4. A cell is then
    // 1080 / 5 = 216 wide and its card 204, leaving 6 on each side.
    const int perRow = static_cast<int>((names.size() + 1) / 2);
    const float cell = 1080.0f / static_cast<float>(perRow);
    for (size_t i = 0; i < names.size(); ++i) {
        auto* card = engine::GameObject::Create("Card_" + names[i], canvas);
        const float col = static_cast<float>(static_cast<int>(i) % perRow),
                    row = static_cast<float>(static_cast<int>(i) / perRow);
        // Place() pins the card's lower left corner.
        engine::RectTransform::Of(card)->Place({0.0f, 0.0f}, {cell * col + 6.0f, 60.0f + cell * (1.0f - row)},
                                               {cell - 12.0f, cell - 12.0f});
        auto* back = card->AddComponent<engine::Image>();
        back->SetColor({1.0f, 1.0f, 1.0f, 0.55f});
        auto* icon = engine::GameObject::Create("Icon", card);
        engine::RectTransform::Of(icon)->Stretch();
        auto* picture = icon->AddComponent<engine::Image>();
        picture->SetSprite(SkinPreview::Of(names[i]));
        picture->SetPreserveAspect(true);
    }
}

// Makes a physical character driven by T, which must offer SetMoveByRigidbody. Body and capsule
// are added before T, so they already exist when T is attached.
template <typename T>
T* Character(const char* name, const glm::vec3& position) {
    auto* object = engine::GameObject::Create(name);
    object->SetTag("Other Player");
    object->GetTransform().SetPosition(position);
    auto* body = object->AddComponent<engine::Rigidbody>();
    // Without this, collisions could tip the capsule over.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* capsule = object->AddComponent<engine::CapsuleCollider>();
    // A capsule of height 1 centred at 0.5 has its lowest point at the object's origin, so a
    // position is where the feet are. Both characters start 0.05 above the ground.
    capsule->SetCenter({0.0f, 0.5f, 0.0f});
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.0f);
    auto* character = object->AddComponent<T>();
    character->SetMoveByRigidbody(true);
    return character;
}

void BuildAction() {
    // Nothing shows the dancing picture here: its camera may rest.
    if (SkinRenderer* renderer = SkinRenderer::Instance()) renderer->Clear();
    Ground({30.0f, 0.5f, 30.0f});
    // The centre is set right after creation, before a physics step can use it.
    Character<ShowcaseRunner>("Runner", {-1.5f, 0.05f, 0.4f})->Centre = {-0.4f, 0.0f, 0.9f};
    // The jumper faces the camera; it never turns, having nowhere to go.
    Character<ShowcaseJumper>("Jumper", {0.8f, 0.05f, -0.4f})
        ->GetTransform()
        .SetEulerAngles({0.0f, 180.0f, 0.0f});
    Eye({0.9f, 2.8f, -7.8f}, {0.9f, 0.7f, 0.6f}, 38.0f);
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

void SetShowcaseView(ShowcaseView view) {
    g_view = view;
}

void RegisterSkinShowcase() {
    engine::SceneManager::RegisterScene(kSkinShowcaseScene, BuildShowcase);
    engine::Console::Register("skins", "skins [lineup|action]", [](const engine::Console::Args& args) {
        // The first argument is the command's own name. Without a view the lineup is chosen, even
        // if the action view was shown last.
        const std::string view = args.size() > 1 ? args[1] : "lineup";
        if (view != "lineup" && view != "action")
            return engine::CommandResult::Fail("usage: skins [lineup|action]");
        SetShowcaseView(view == "action" ? ShowcaseView::Action : ShowcaseView::Lineup);
        engine::SceneManager::LoadScene(kSkinShowcaseScene);
        return engine::CommandResult::Frames(1);
    });
    engine::Console::AddDumpSection("skins", [] {
        const SkinPreview* booth = SkinPreview::Instance();
        const SkinRenderer* renderer = SkinRenderer::Instance();
        // The preview booth, the renderer and its skin may each be absent; the dump then gives
        // zero counts or an empty name.
        const CharacterAnimController* shown = renderer ? renderer->SkinInstance() : nullptr;
        return nlohmann::json{{"previewsCached", booth ? booth->CachedCount() : 0},
                              {"previewsPending", booth ? booth->PendingCount() : 0},
                              {"rendererShowing", shown ? shown->GetGameObject()->Name() : ""}};
    });
}

}  // namespace content
