#include "MyLib/UI/AnimationUI/AnimationUI.h"

#include "Engine/Core/GameObject.h"

void AnimationUI::OnDestroy() {
    // Every tween these components make targets the object's transform.
    engine::Tween::Kill(&GetTransform(), false);
}

bool AnimationUI::IsShowable() const {
    const engine::GameObject* object = GetGameObject();
    return object->ActiveSelf() && object->ActiveInHierarchy();
}
