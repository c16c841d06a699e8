/*
 * Counts the touches still down each frame; ended and canceled ones are left out, so a finger
 * lifting in the same frame as another lands does not count as two.
 */
#include "MyLib/Util/DisableMultiTouch.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"

#include <algorithm>

void DisableMultitouch::Awake() { engine::GameObject::DontDestroyOnLoad(GetGameObject()); }

void DisableMultitouch::Update() {
    const auto& touches = engine::Input::Touches();
    const auto down = std::count_if(touches.begin(), touches.end(), [](const engine::Touch& t) {
        return t.Phase != engine::TouchPhase::Ended && t.Phase != engine::TouchPhase::Canceled;
    });
    if (down < 2) return;
    engine::Input::SetMultiTouchEnabled(false);
    engine::GameObject::Destroy(GetGameObject());
}
