/*
 * Handlers for the cheat panel's buttons. Awake destroys the panel's object when the developer
 * tools are off; otherwise the clicks set the alpha of the panels of both UI managers, add coins
 * through DataManager, or toggle the cheat buttons. A manager that has no instance is skipped.
 */
#include "GameAsset/Other/PanelCheat.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/Other/DevTools.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace {

// Alpha 0 leaves the panels active and only makes them invisible. The change covers the panels
// listed at the moment of the call, and a CanvasGroup added here stays on its panel.
void SetPanelsAlpha(const std::vector<engine::Ref<UIPanelBase>>& panels, float alpha) {
    for (const auto& ref : panels) {
        UIPanelBase* panel = ref.Get();
        if (!panel) continue;
        engine::GameObject* object = panel->GetGameObject();
        auto* group = object->GetComponent<engine::CanvasGroup>();
        if (!group) group = object->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(alpha);
    }
}

}  // namespace

void PanelCheat::Awake() {
    if (!DevTools::Enabled()) engine::GameObject::Destroy(GetGameObject());
}

void PanelCheat::OnClickToggleUI() {
    _isShowUI = !_isShowUI;
    const float alpha = _isShowUI ? 1.0f : 0.0f;
    if (UIManager* ui = UIManager::Instance()) SetPanelsAlpha(ui->Panels(), alpha);
    if (MiniGameUIManager* ui = MiniGameUIManager::Instance()) SetPanelsAlpha(ui->Panels(), alpha);
}

void PanelCheat::OnClickAddMoney() {
    if (DataManager* data = DataManager::Instance(); data && data->CurrencyData())
        data->CurrencyData()->UpdateCoin(kCoinsPerTap, 0.0f);
}

void PanelCheat::OnClickToogleCheatUI() {
    if (engine::GameObject* cheatUI = _cheatUI.Get()) cheatUI->SetActive(!cheatUI->ActiveSelf());
}
