#include "Content/UI/Home/GamePreviews.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Renderer.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/SO/MiniGameInfo.h"
#include "GameAsset/UI/Home/GameSelect/MiniGameUIItem.h"

namespace content {
namespace {

/// Far below the world and beyond every scene camera's reach.
constexpr glm::vec3 kStageOrigin{0.0f, -2000.0f, 0.0f};

engine::Ref<GamePreviewStudio> g_studio;

engine::Sprite SpriteOf(engine::TextureId texture) {
    return engine::Sprite{texture,
                          {0.0f, 0.0f, 1.0f, 1.0f},
                          {static_cast<float>(kPreviewWidth), static_cast<float>(kPreviewHeight)}};
}

bool Draws(engine::Component* c) {
    return dynamic_cast<engine::Transform*>(c) || dynamic_cast<engine::MeshRenderer*>(c) ||
           dynamic_cast<engine::Camera*>(c);
}

/// Keeps only what draws: behaviours of a copied map must never wake (no timers, no
/// analytics, no physics), so every other component is removed before the stage opens.
void StripToMeshes(engine::GameObject* object) {
    for (const auto& component : object->Components()) {
        if (!Draws(component.get())) engine::GameObject::Destroy(component.get());
    }
    for (const auto& child : object->Children()) StripToMeshes(child.get());
}

/// True while a removed behaviour is still attached (removal lands at the end of a frame).
bool HasBehaviours(const engine::GameObject* object) {
    for (const auto& component : object->Components()) {
        if (!Draws(component.get())) return true;
    }
    for (const auto& child : object->Children()) {
        if (HasBehaviours(child.get())) return true;
    }
    return false;
}

}  // namespace

GamePreviewStudio* GamePreviewStudio::Get() {
    if (GamePreviewStudio* studio = g_studio.Get()) return studio;
    engine::GameObject* object = engine::GameObject::Create("GamePreviewStudio");
    engine::GameObject::DontDestroyOnLoad(object);
    g_studio = object->AddComponent<GamePreviewStudio>();
    return g_studio.Get();
}

void GamePreviewStudio::OnDestroy() {
    for (auto& [mode, card] : _cards) {
        if (card.Texture != 0) engine::Renderer::DestroyTexture(card.Texture);
    }
    _cards.clear();
}

bool GamePreviewStudio::IsRendered(MiniGameMode mode) const {
    auto it = _shots.find(mode);
    return it != _shots.end() && it->second.Camera.Get();
}

bool GamePreviewStudio::Idle() const {
    return std::all_of(_shots.begin(), _shots.end(),
                       [](const auto& s) { return s.second.State == ShotState::Done; });
}

std::optional<engine::Sprite> GamePreviewStudio::PreviewOf(const MiniGameInfo& info) {
    const MiniGameMode mode = info.GameMode();
    if (auto it = _shots.find(mode); it != _shots.end() && it->second.Camera.Get()) {
        return SpriteOf(it->second.Camera->TargetTexture());
    }
    if (engine::Templates::Exists(info.GamePrefab())) {
        Shot shot;
        if (StageShot(info, shot)) {
            const engine::TextureId texture = shot.Camera->TargetTexture();
            _shots[mode] = std::move(shot);
            return SpriteOf(texture);
        }
    }
    const engine::TextureId card = CardTexture(info);
    if (card == 0) {
        engine::Log::Error("GamePreviewStudio: no preview picture could be made for '{}'", info.GameName());
        return std::nullopt;
    }
    return SpriteOf(card);
}

bool GamePreviewStudio::StageShot(const MiniGameInfo& info, Shot& shot) {
    // The stage stays inactive while the copy is built, so nothing in it wakes.
    engine::GameObject* stage = engine::GameObject::Create("Stage_" + info.GamePrefab(), GetGameObject());
    stage->SetActive(false);
    stage->GetTransform().SetPosition(kStageOrigin);
    engine::GameObject* map = engine::Templates::Instantiate(info.GamePrefab(), stage);
    if (!map) {
        engine::Log::Error("GamePreviewStudio: the template '{}' of {} could not be copied; it gets a card",
                           info.GamePrefab(), ToString(info.GameMode()));
        engine::GameObject::Destroy(stage);
        return false;
    }
    // A run that draws nothing (headless without pictures) would strip, open and film the copy
    // for no one, so it lets the copy go at once. The copy is still built: its build draws
    // from the game's random stream, and a run plays the same whether it is filmed or not.
    const bool filmed = engine::Renderer::PresentationWanted();
    if (filmed) {
        StripToMeshes(map);
    } else {
        engine::GameObject::Destroy(map);
    }

    engine::GameObject* cameraObject = engine::GameObject::Create("PreviewCamera", stage);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->FieldOfView = 42.0f;
    camera->FarClipPlane = 400.0f;
    camera->Depth = -10.0f;
    if (camera->SetTargetTexture(kPreviewWidth, kPreviewHeight) == 0) {
        engine::Log::Error("GamePreviewStudio: no render target for '{}'; it gets a card", info.GameName());
        engine::GameObject::Destroy(stage);
        return false;
    }
    shot.Stage = stage;
    shot.Camera = camera;
    shot.State = ShotState::Staged;
    if (!filmed) {
        camera->SetEnabled(false);
        shot.State = ShotState::Done;
    }
    return true;
}

void GamePreviewStudio::Frame(Shot& shot) {
    engine::GameObject* stage = shot.Stage.Get();
    engine::Camera* camera = shot.Camera.Get();
    if (!stage || !camera) return;
    // Aim at where the map's pieces gather, ignoring far-flung ones (huge grounds, walls),
    // so the picture shows the play area rather than the whole backdrop.
    std::vector<glm::vec3> points;
    for (engine::MeshRenderer* renderer : stage->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        points.push_back(renderer->GetGameObject()->GetTransform().Position());
    }
    glm::vec3 centre = stage->GetTransform().Position();
    float radius = 10.0f;
    if (!points.empty()) {
        glm::vec3 sum(0.0f);
        for (const glm::vec3& p : points) sum += p;
        centre = sum / static_cast<float>(points.size());
        std::vector<float> distances;
        for (const glm::vec3& p : points) distances.push_back(glm::length(p - centre));
        std::sort(distances.begin(), distances.end());
        radius = std::clamp(distances[distances.size() * 3 / 4], 4.0f, 60.0f);
    }
    engine::Transform& eye = camera->GetGameObject()->GetTransform();
    eye.SetPosition(centre + glm::vec3(0.0f, radius * 0.9f, -radius * 1.5f));
    eye.LookAt(centre);
}

void GamePreviewStudio::Update() {
    for (auto& [mode, shot] : _shots) {
        if (shot.State == ShotState::Done) continue;
        engine::GameObject* stage = shot.Stage.Get();
        if (!stage) {
            shot.State = ShotState::Done;
            continue;
        }
        if (shot.State == ShotState::Staged) {
            // Open the stage only once the copy's behaviours are really gone, so this
            // frame's render films meshes and nothing else wakes.
            if (HasBehaviours(stage)) return;
            stage->SetActive(true);
            Frame(shot);
            shot.State = ShotState::Shooting;
        } else {
            // Filmed: keep the camera (it owns the picture) but stop it, free the depth buffer
            // no one draws with again, and clear the stage.
            shot.Camera->SetEnabled(false);
            engine::Renderer::ReleaseTargetDepth(shot.Camera->TargetTexture());
            for (const auto& child : stage->Children()) {
                if (child.get() != shot.Camera->GetGameObject()) engine::GameObject::Destroy(child.get());
            }
            shot.State = ShotState::Done;
            _trimPending = true;
        }
        return;  // one shot step per frame
    }
    if (_trimPending) {
        // The copies are freed at the end of the frame that cleared them; hand that memory
        // back to the system so a map copied once does not weigh on the rest of the run.
        _trimPending = false;
        malloc_trim(0);
    }
}

engine::TextureId GamePreviewStudio::CardTexture(const MiniGameInfo& info) {
    Card& card = _cards[info.GameMode()];
    return engine::Renderer::PaintedTexture(card.Texture, kPreviewWidth, kPreviewHeight, [&info] {
        const glm::vec3 base = glm::vec3(info.PreviewColor());
        const glm::vec3 light = glm::mix(base, glm::vec3(1.0f), 0.35f);
        const glm::vec3 dark = base * 0.78f;
        std::vector<uint8_t> rgba(static_cast<size_t>(kPreviewWidth * kPreviewHeight) * 4u);
        const float cx = kPreviewWidth * 0.5f, cy = kPreviewHeight * 0.58f;
        for (int y = 0; y < kPreviewHeight; ++y) {
            for (int x = 0; x < kPreviewWidth; ++x) {
                // Rows are bottom first: a gradient lighter at the top, soft diagonal stripes,
                // and a white token in the middle.
                const float t = static_cast<float>(y) / kPreviewHeight;
                glm::vec3 c = glm::mix(dark, light, t);
                if ((x + y) / 36 % 2 == 0) c = glm::mix(c, glm::vec3(1.0f), 0.08f);
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                c = glm::mix(c, glm::vec3(1.0f), std::clamp(64.0f - d + 0.5f, 0.0f, 1.0f) * 0.92f);
                c = glm::mix(c, base, std::clamp(40.0f - d + 0.5f, 0.0f, 1.0f));
                uint8_t* p = &rgba[(static_cast<size_t>(y) * kPreviewWidth + static_cast<size_t>(x)) * 4u];
                p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
                p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
                p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
                p[3] = 255;
            }
        }
        return rgba;
    });
}

void GamePreviewWarmup::Start() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->MiniGameContainerSO()) return;  // the list reports the missing catalog
    for (const MiniGameInfo& info : data->MiniGameContainerSO()->MiniGamesInfo()) {
        GamePreviewStudio::Get()->PreviewOf(info);
    }
}

void InstallGamePreviews() {
    MiniGameUIItem::SetPreviewProvider([](const MiniGameInfo& info) -> std::optional<engine::Sprite> {
        return GamePreviewStudio::Get()->PreviewOf(info);
    });
}

}  // namespace content
