// The home screen: the chicken on its podium, the main panel, the game list, the shop,
// settings.
#include "Content/Scenes/SceneBuilders.h"
#include "Content/UI/Home/GamePreviews.h"
#include "Content/UI/Home/HomeDump.h"
#include "Content/UI/Home/HomeUI.h"
#include "Content/UI/Home/HomeWorld.h"
#include "Content/UI/Result/ResultPanelsBuilder.h"
#include "Content/UI/Setting/PanelSettingBuilder.h"
#include "Content/UI/Shop/ShopDump.h"
#include "Content/UI/Shop/ShopUI.h"
#include "Engine/Core/GameObject.h"

namespace content {

void BuildHomeScene(engine::Scene&) {
    RegisterHomeTemplates();
    InstallGamePreviews();
    RegisterProgressDump();
    RegisterShopDump();
    const HomeWorld world = BuildHomeWorld();
    // Every panel of the home scene goes under the canvas, where its UIManager finds it.
    engine::GameObject* ui = BuildHomeCanvas();
    BuildPanelMain(ui, world);
    BuildPanelGameSelect(ui);
    BuildPanelShop(ui);
    BuildPanelUnlockSkin(ui);
    BuildPanelSetting(ui);
}

}  // namespace content
