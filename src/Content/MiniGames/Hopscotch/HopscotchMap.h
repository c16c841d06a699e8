// The glass bridge's map, built as an editor would lay it out: a stone start platform over
// a deep drop, a long bridge of glass pairs on a steel frame with lamps on its rails, the
// finish platform under its arch, the dead zone far below, and the markers the jumpers use.
#pragma once

namespace engine {
class GameObject;
}
namespace MiniGame::Hopscotch {
class BridgeController;
class HopscotchController;
}  // namespace MiniGame::Hopscotch

namespace content::hopscotch {

/// Where things stand along the bridge (world z, its axis; panel tops at y = 0).
struct BridgeLayout {
    static constexpr int kSteps = 14;
    static constexpr float kFirstStepZ = 2.3f;
    static constexpr float kStepGap = 2.4f;
    static constexpr float kPanelX = 1.15f;    // each panel's centre either side of the middle
    static constexpr float kPanelSize = 1.7f;  // square
    static constexpr float kPanelThickness = 0.12f;
    static constexpr float kStartBackZ = -11.0f;
    static constexpr float kStartFrontZ = 0.0f;
    static constexpr float kJumpZ = -0.6f;  // the take-off point
    static constexpr float kDeadZoneY = -18.0f;

    static float StepZ(int step) { return kFirstStepZ + kStepGap * static_cast<float>(step); }
    static float LastStepZ() { return StepZ(kSteps - 1); }
    static float FinishFrontZ() { return LastStepZ() + 1.9f; }
    static float EndZ() { return LastStepZ() + 4.4f; }
};

/// The platforms, the bridge with its panels, the dead zone and the two markers, wired into
/// the controller; returns the bridge.
MiniGame::Hopscotch::BridgeController* BuildMap(engine::GameObject* parent,
                                                MiniGame::Hopscotch::HopscotchController* controller,
                                                bool presentation);

}  // namespace content::hopscotch
