/*
 * Counts frames and real time together, writes their quotient once a window is full, then clears
 * both for the next window.
 */
#include "GameAsset/Other/FPSDisplay.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Other/DevTools.h"

void FPSDisplay::Awake() {
    // The counter sits on a canvas; the whole canvas is what must survive.
    engine::GameObject* root = GetGameObject();
    while (root->Parent()) root = root->Parent();
    engine::GameObject::DontDestroyOnLoad(root);
    if (engine::Text* label = displayTxt.Get()) label->SetEnabled(DevTools::ShowFrameCounter());
}

void FPSDisplay::Update() {
    ++frameCount;
    deltaTime += engine::Time::UnscaledDeltaTime();
    if (deltaTime < kWindowSeconds) return;
    if (engine::Text* label = displayTxt.Get()) {
        // 31 frames in 0.51 s give 60.8, cut to "60 FPS". The window test above guarantees a
        // divisor of at least 0.5.
        label->SetText(std::to_string(static_cast<int>(static_cast<float>(frameCount) / deltaTime)) + " FPS");
        // Read again at each window, so a changed setting shows without a restart.
        label->SetEnabled(DevTools::ShowFrameCounter());
    }
    frameCount = 0;
    deltaTime = 0.0f;
}
