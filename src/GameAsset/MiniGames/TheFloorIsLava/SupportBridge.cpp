#include "GameAsset/MiniGames/TheFloorIsLava/SupportBridge.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Tween/Tween.h"

namespace MiniGame::TheFloorIsLava {

void SupportBridge::EnableBridge() {
    GetGameObject()->SetActive(true);
}

void SupportBridge::Awake() {
    auto* renderer = GetGameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer) {
        engine::Log::Warning("SupportBridge '{}': no renderer to fade in", GetGameObject()->Name());
        return;
    }
    // Its own copy: the pieces share one authored material, and each fades on its own.
    _mat = renderer->Material() ? std::make_shared<engine::Material>(*renderer->Material())
                                : std::make_shared<engine::Material>();
    renderer->SetMaterial(_mat);
    _defaultColor = _mat->Color;
    const bool authoredTransparent = _mat->Transparent;
    // Blended while it fades, so the clear start shows the lava through it, not black.
    _mat->Transparent = true;
    _mat->Color = glm::vec4(0.0f);
    std::shared_ptr<engine::Material> mat = _mat;
    engine::Tween::To<glm::vec4>([mat] { return mat->Color; }, [mat](const glm::vec4& c) { mat->Color = c; },
                                 _defaultColor, kFadeTime)
        .SetTarget(this)
        .OnComplete([mat, authoredTransparent] { mat->Transparent = authoredTransparent; });
}

}  // namespace MiniGame::TheFloorIsLava
