/*
 * Walks the root objects of every loaded scene and of the persistent scene, and turns each active
 * panel into a JSON entry. Register hands VisiblePanels to the console as a callback, so the list
 * is built afresh for each dump.
 */
#include "MyLib/UI/PanelConsole/PanelConsole.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UI.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace {

void Collect(engine::GameObject* root, nlohmann::json& out) {
    // A panel nested in another gets its own entry, and its buttons are listed under the outer
    // panel too, because both searches cover the whole subtree.
    for (UIPanelBase* panel : root->GetComponentsInChildren<UIPanelBase>(false)) {
        if (!panel->GetGameObject()->ActiveInHierarchy()) continue;
        nlohmann::json buttons = nlohmann::json::array();
        for (engine::Button* button : panel->GetGameObject()->GetComponentsInChildren<engine::Button>(false)) {
            if (!button->IsActiveAndEnabled()) continue;
            std::string reason;
            // The reason is filled in by the query and copied to the entry only when the button
            // takes no touches.
            const bool takes = engine::UI::TakesTouches(button, &reason);
            nlohmann::json entry{{"object", button->GetGameObject()->Name()},
                                 {"handler", button->HandlerName()},
                                 {"interactable", button->Interactable()},
                                 {"takesTouches", takes}};
            if (!takes) entry["reason"] = reason;
            buttons.push_back(std::move(entry));
        }
        out.push_back({{"name", panel->GetGameObject()->Name()}, {"type", panel->TypeName()}, {"buttons", buttons}});
    }
}

}  // namespace

nlohmann::json PanelConsole::VisiblePanels() {
    nlohmann::json panels = nlohmann::json::array();
    // Without a runtime the section is an empty array, not null.
    if (!engine::Runtime::Exists()) return panels;
    engine::Runtime& rt = engine::Runtime::Current();
    for (const auto& scene : rt.Scenes()) {
        for (const auto& root : scene->RootObjects()) Collect(root.get(), panels);
    }
    for (const auto& root : rt.PersistentScene()->RootObjects()) Collect(root.get(), panels);
    return panels;
}

void PanelConsole::Register() { engine::Console::AddDumpSection("panels", [] { return VisiblePanels(); }); }
