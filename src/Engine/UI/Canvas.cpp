/*
 * Works out how a canvas's UI units map to screen pixels and registers the canvas with the UI
 * system while it is enabled.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

#include <cmath>

namespace engine {

float Canvas::ScaleFactor() const {
    const glm::vec2 screen(Input::ScreenSize());
    const float logWidth = std::log2(screen.x / _referenceResolution.x);
    const float logHeight = std::log2(screen.y / _referenceResolution.y);
    const float match = std::clamp(_match, 0.0f, 1.0f);
    // Blending logs makes opposite ratios cancel: twice the reference width and half its height at
    // match 0.5 gives 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* o = GetGameObject()->Parent(); o; o = o->Parent()) {
        for (auto* c : o->GetComponents<Canvas>()) {
            if (c->IsActiveAndEnabled()) return false;
        }
    }
    return true;
}

void Canvas::RootFrame(glm::mat3& toScreen, UIRect& local) const {
    const float s = ScaleFactor();
    toScreen = glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, s, 0), glm::vec3(0, 0, 1));
    local = {{0.0f, 0.0f}, glm::vec2(Input::ScreenSize()) / s};
}

void Canvas::OnEnable() {
    UIBehaviour::OnEnable();
    Runtime::Current().GetSystem<UISystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* system = Runtime::Current().FindSystem<UISystem>()) system->RemoveCanvas(this);
    _drawList.Clear();
    // The nodes hold raw RectTransform pointers, so they are not kept once the canvas leaves the
    // layout.
    _nodes.clear();
}

}  // namespace engine
