/*
 * Fetches the object's RectTransform when first needed, attaches this component to it once, and
 * detaches it again on destruction.
 */
#include "Engine/UI/UIBehaviour.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::Rect() {
    if (!_rect) {
        _rect = RectTransform::Of(GetGameObject());
        _rect->Attach(this);
    }
    return _rect;
}

void UIBehaviour::Awake() { Rect(); }
void UIBehaviour::OnEnable() { Rect(); }

void UIBehaviour::OnDestroy() {
    if (_rect) _rect->Detach(this);
    _rect = nullptr;
}

}  // namespace engine
