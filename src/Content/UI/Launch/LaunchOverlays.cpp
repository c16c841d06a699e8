/*
 * Builds the touch blocker, the multi-touch switch, the advert overlay and the scene fade, in that
 * order. The blocker and the fade are full-screen images on canvases of their own, handed to the
 * components that drive them.
 */
#include "Content/UI/Launch/LaunchOverlays.h"

#include "Content/UI/Ads/AdOverlay.h"
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "MyLib/UI/UIBlockRaycast/UIBlockRaycast.h"
#include "MyLib/Util/DisableMultiTouch.h"
#include "MyLib/Util/LoadSceneManager.h"
#include "MyLib/UI/PanelConsole/PanelConsole.h"

namespace content::ui {

void BuildLaunchOverlays(LoadSceneManager* loader) {
    PanelConsole::Register();
    engine::Canvas* blockCanvas = MakeCanvas("UIBlockRaycast", kBlockerSortOrder);
    engine::GameObject* blocker = Fill(blockCanvas->GetGameObject(), "BlockRaycast");
    // Invisible, but a raycast target: while active it takes every touch on the screen.
    blocker->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // Starts off, or the first screen would get no touches.
    blocker->SetActive(false);
    blockCanvas->GetGameObject()->AddComponent<UIBlockRaycast>()->SetBlockRaycast(blocker);

    engine::GameObject::Create("DisableMultitouch")->AddComponent<DisableMultitouch>();
    BuildAdOverlay();

    // Without a loader the rest is still built; only the fade is left out.
    if (!loader) return;
    engine::Canvas* fadeCanvas = MakeCanvas("LoadSceneFade", kFadeSortOrder, loader->GetGameObject());
    engine::Image* black = Fill(fadeCanvas->GetGameObject(), "Black")->AddComponent<engine::Image>();
    black->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // The callback outlives this function, so it holds a Ref and does nothing once the image is
    // gone.
    loader->SetOverlay(fadeCanvas->GetGameObject(), [ref = engine::Ref<engine::Image>(black)](const glm::vec4& colour) {
        if (engine::Image* image = ref.Get()) image->SetColor(colour);
    });
}

}  // namespace content::ui
