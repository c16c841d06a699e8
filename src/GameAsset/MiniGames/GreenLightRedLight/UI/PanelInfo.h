// The green-light info panel: the time and the count of the base panel, a light that blinks
// red and green until the first green light and then shows the doll's light, the tutorial
// before the start, a warning during red, and a bar that fills over each green phase.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"  // the base panel keeps its labels by Ref, which needs the full type
#include "GameAsset/UI/MiniGame/PanelInfoBase.h"

namespace MiniGame::GreenLightRedLight {

class PanelInfo : public PanelInfoBase {
public:
    /// Seconds between two switches of the blinking light.
    static constexpr float kBlinkInterval = 1.0f;

    // Editor fields.
    void SetTutorial(engine::GameObject* tutorial) { _tutorial = tutorial; }
    void SetLightColor(engine::Image* image) { _lightColor = image; }
    void SetLightSprites(const engine::Sprite& green, const engine::Sprite& red) {
        _greenLight = green;
        _redLight = red;
    }
    void SetWarning(engine::GameObject* warning) { _warning = warning; }
    void SetGreenLightCoolDown(engine::Image* fill) { _greenLightCoolDown = fill; }

    bool IsBlinking() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStart();
    void OnGreenLightShow(float time);
    void OnRedLightShow();
    void ShowLight(const engine::Sprite& sprite);
    engine::Routine IE_Blink();

    engine::Ref<engine::GameObject> _tutorial;
    engine::Ref<engine::Image> _lightColor;
    engine::Sprite _greenLight;
    engine::Sprite _redLight;
    engine::Ref<engine::GameObject> _warning;
    engine::Ref<engine::Image> _greenLightCoolDown;
    engine::RoutineHandle _blinkRoutine;
};

}  // namespace MiniGame::GreenLightRedLight
