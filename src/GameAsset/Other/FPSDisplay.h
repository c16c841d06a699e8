// The frame-rate counter: a label kept across scene loads that shows the frames per second
// of the last half second or so. It counts real time, so a paused game still shows the true
// rate rather than dividing by a clock that stood still. Shown with the developer tools or
// the settings switch; hidden otherwise (it keeps counting, so switching it on is instant).
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace engine {
class Text;
}

class FPSDisplay : public engine::Component {
public:
    /// Editor field: the label the rate is written into.
    void SetDisplayTxt(engine::Text* text) { displayTxt = text; }
    engine::Text* DisplayTxt() const { return displayTxt.Get(); }
    /// Seconds of real time over which frames are averaged before the label changes.
    static constexpr float kWindowSeconds = 0.5f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Text> displayTxt;
    int frameCount = 0;
    float deltaTime = 0.0f;
};
