// The tug-of-war controls: the whole screen is the tap area (each tap pulls, the first one
// also hides the tutorial and starts the game) and the free energy drink makes every later
// tap 1.5 times stronger, once a game. Space taps and E drinks for desktop players.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace engine {
class PointerEventArea;
}

namespace MiniGame::TugOfWar {

class TugOfWarController;

class PanelControl : public UIPanelBase {
public:
    /// Tap-area handler: pulls, and the first tap starts the game.
    void OnTapPull();
    /// Energy-drink button handler: once a game, then the button hides.
    void OnClickEnergyDrink();

    bool EnergyDrinkUsed() const { return _energyDrinkUsed; }
    bool TutorialVisible() const;

    // Editor fields.
    void SetBtEnergyDrink(engine::GameObject* button) { _btEnergyDrink = button; }
    void SetTutorial(engine::GameObject* tutorial) { _tutorial = tutorial; }
    void SetTapArea(engine::PointerEventArea* area);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    TugOfWarController* Controller();

    engine::Ref<engine::GameObject> _btEnergyDrink;
    engine::Ref<engine::GameObject> _tutorial;
    engine::Ref<engine::PointerEventArea> _tapArea;
    engine::Ref<TugOfWarController> _controller;
    bool _energyDrinkUsed = false;
};

}  // namespace MiniGame::TugOfWar
