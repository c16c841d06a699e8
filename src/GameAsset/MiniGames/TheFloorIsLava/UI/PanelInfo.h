// The floor-is-lava info panel: the time and the characters left, as every game shows them,
// and the finish places taken out of the limit ("3/8").
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/UI/Text.h"
#include "GameAsset/UI/MiniGame/PanelInfoBase.h"

namespace MiniGame::TheFloorIsLava {

class PanelInfo : public PanelInfoBase {
public:
    int TotalPlayerFinish() const { return _totalPlayerFinish; }

    /// Editor field.
    void SetPlayerFinishTxt(engine::Text* label) { _playerFinishTxt = label; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerFinishChallenge();
    int Limit() const;

    engine::Ref<engine::Text> _playerFinishTxt;
    int _totalPlayerFinish = 0;
};

}  // namespace MiniGame::TheFloorIsLava
