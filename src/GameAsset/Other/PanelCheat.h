// The on-screen cheat panel for testing on a device: hide or show every panel of the
// screen (to take clean pictures), add 1000 coins, and fold the cheat buttons away. Without
// the developer tools it removes its object as soon as it is created.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/CanvasGroup.h"

class PanelCheat : public engine::Component {
public:
    /// Editor fields.
    void SetCheatUI(engine::GameObject* cheatUI) { _cheatUI = cheatUI; }
    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }
    bool IsShowUI() const { return _isShowUI; }

    void OnClickToggleUI();
    void OnClickAddMoney();
    void OnClickToogleCheatUI();

    static constexpr int kCoinsPerTap = 1000;

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> _cheatUI;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _isShowUI = true;
};
