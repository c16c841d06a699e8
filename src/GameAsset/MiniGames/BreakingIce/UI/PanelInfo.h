// The breaking-ice info panel: the time and the count of the base panel, and the how-to-play
// text until the game starts.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Text.h"  // the base panel keeps its labels by Ref, which needs the full type
#include "GameAsset/UI/MiniGame/PanelInfoBase.h"

namespace MiniGame::BreakingIce {

class PanelInfo : public PanelInfoBase {
public:
    /// Editor field: the how-to-play text.
    void SetTutorialTxt(engine::GameObject* tutorial) { _tutorialTxt = tutorial; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> _tutorialTxt;
};

}  // namespace MiniGame::BreakingIce
