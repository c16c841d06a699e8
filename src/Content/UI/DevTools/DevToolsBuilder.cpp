/*
 * Builds one canvas holding a frame counter, an object for the Cheat component and a cheat panel.
 * The panel component is created before its buttons, since each handler captures its pointer.
 */
#include "Content/UI/DevTools/DevToolsBuilder.h"

#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Other/Cheat.h"
#include "GameAsset/Other/FPSDisplay.h"
#include "GameAsset/Other/PanelCheat.h"

namespace content::ui {

void BuildDevTools() {
    engine::Canvas* canvas = MakeCanvas("DevTools", kDevToolsSortOrder);
    engine::GameObject* root = canvas->GetGameObject();

    // Top centre, small and outlined: the corners hold the coin counter and the settings.
    engine::GameObject* counter = Element(root, "FPSDisplay", {0.5f, 1.0f}, {0.0f, -12.0f}, {260.0f, 60.0f});
    engine::Text* label = Label(counter, "", 40.0f, kYellow, true);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The counter must not swallow touches meant for whatever lies under it.
    label->SetRaycastTarget(false);
    counter->AddComponent<FPSDisplay>()->SetDisplayTxt(label);

    engine::GameObject::Create("Cheat", root)->AddComponent<Cheat>();

    engine::GameObject* panelObject =
        Element(root, "PanelCheat", {0.0f, 0.5f}, {16.0f, 0.0f}, {340.0f, 480.0f});
    auto* panel = panelObject->AddComponent<PanelCheat>();
    engine::GameObject* buttons =
        Element(panelObject, "CheatUI", {0.5f, 1.0f}, {0.0f, 0.0f}, {340.0f, 330.0f});
    MakeButton(buttons, "ButtonToggleUI", {0.5f, 1.0f}, {0.0f, 0.0f}, {340.0f, 130.0f},
               ButtonStyle::Secondary, "PANELS", "OnClickToggleUI", panel,
               [panel] { panel->OnClickToggleUI(); });
    // Tops are 160 apart and each button is 130 high, which leaves a gap of 30.
    MakeButton(buttons, "ButtonAddMoney", {0.5f, 1.0f}, {0.0f, -160.0f}, {340.0f, 130.0f},
               ButtonStyle::Primary, "+1000", "OnClickAddMoney", panel,
               [panel] { panel->OnClickAddMoney(); });
    // The group starts folded. Its toggle is a child of the panel object and not of this group,
    // otherwise hiding the group would hide the only button here that unfolds it.
    buttons->SetActive(false);
    panel->SetCheatUI(buttons);
    MakeButton(panelObject, "ButtonToggleCheatUI", {0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 110.0f},
               ButtonStyle::Danger, "DEV", "OnClickToogleCheatUI", panel,
               [panel] { panel->OnClickToogleCheatUI(); });
}

}  // namespace content::ui
