// The force bar of step 2: a line runs up and down the bar on a looping tween and a green
// zone of random height sits somewhere along it. A tap pauses the line and counts only
// when the line's rectangle overlaps the zone's; touching edges are a miss.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIRect.h"

namespace MiniGame::SugarHoneycomb {

class ForceBar : public engine::Component {
public:
    /// Zone heights are drawn from [kMinZoneHeight, kMaxZoneHeight) in whole units.
    static constexpr int kMinZoneHeight = 50;
    static constexpr int kMaxZoneHeight = 100;
    /// The zone's centre keeps this far from the bar's ends.
    static constexpr float kZoneMargin = 50.0f;

    // ---- Editor fields ----
    void SetGreenZone(engine::RectTransform* zone) { _greenZone = zone; }
    /// The line and the seconds of one run from the bottom of the bar to its top.
    void SetLine(engine::RectTransform* line, float runSeconds) {
        _line = line;
        _lineRunSeconds = runSeconds;
    }

    /// A new zone height and place, and the line back to the start of its run.
    void ResetBar();
    /// Stops the line and tells whether it overlaps the zone.
    bool GetForce();
    /// Stops or restarts the line where it is (Tab does it, to study a tap's moment).
    void ToggleLine();

    /// The rectangle on screen, from its first (bottom-left) corner.
    static engine::UIRect GetWorldRect(const engine::RectTransform& rect);
    /// Strict overlap: rectangles that only share an edge do not overlap.
    static bool IsOverlapping(const engine::UIRect& a, const engine::UIRect& b);

    float BarHeight() const { return _barHeight; }
    engine::RectTransform* GreenZone() const { return _greenZone.Get(); }
    engine::RectTransform* Line() const { return _line.Get(); }
    bool IsLineMoving() const { return _lineAnim.IsPlaying(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MakeLineAnim();

    engine::Tween _lineAnim;
    engine::Ref<engine::RectTransform> _greenZone;
    engine::Ref<engine::RectTransform> _line;
    float _lineRunSeconds = 1.6f;
    float _barHeight = 0.0f;
};

}  // namespace MiniGame::SugarHoneycomb
