// Base of each mini-game's info panel: the remaining time as mm:ss and, when the panel has
// a count label, the characters still in the game out of those who started ("6/8").
// Each mini-game's PanelInfo derives from it and calls the base first in its overrides.
#pragma once

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/UI/Text.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

class PlayerBase;

class PanelInfoBase : public UIPanelBase {
public:
    /// Seconds left as the label shows them: "01:00", "00:05", "02:05".
    static std::string FormatTime(float seconds);
    /// "current/total", as the count label shows it.
    static std::string FormatCount(int current, int total);

    int TotalPlayer() const { return _totalPlayer; }
    int CurrentPlayer() const { return _currentPlayer; }

    // Editor fields; the count label may stay empty, and then no count is kept.
    void SetTimeRemainTxt(engine::Text* label) { _timeRemainTxt = label; }
    void SetPlayerCountTxt(engine::Text* label) { _playerCountTxt = label; }

protected:
    // Only a mini-game's own PanelInfo is ever placed on a template.
    PanelInfoBase() = default;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnUpdateTimeRemain(float newTime);
    virtual void OnPlayerEliminate(PlayerBase* player);

    engine::Ref<engine::Text> _timeRemainTxt;
    engine::Ref<engine::Text> _playerCountTxt;
    int _totalPlayer = 0;
    int _currentPlayer = 0;

private:
    void ShowCount();
};
