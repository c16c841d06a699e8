// The field of green light, red light, built as an editor would lay it out: a long sand
// field along +z between pink walls, the start area, coloured lines, the finish line
// (a trigger tagged "Finish Line"), and the big doll under its tree at the far end.
#pragma once

namespace engine {
class GameObject;
}
namespace MiniGame::GreenLightRedLight {
class DollBehavior;
}

namespace content::greenlight {

/// Where things stand along the field (world z, the field's axis).
struct FieldLayout {
    static constexpr float kHalfWidth = 11.0f;
    static constexpr float kStartZ = 0.0f;    // the start line; characters stand behind it
    static constexpr float kStartAreaZ = -11.0f;  // the back of the start area
    static constexpr float kFinishZ = 42.0f;  // the near edge of the finish line
    static constexpr float kDollZ = 50.0f;
    static constexpr float kBackZ = -18.0f;  // behind the camera at the start
    static constexpr float kFrontZ = 58.0f;
};

/// The ground, walls, lines, finish line and scenery under parent.
void BuildField(engine::GameObject* parent);
/// The doll with its animator ("Look back" turns it to face the field).
MiniGame::GreenLightRedLight::DollBehavior* BuildDoll(engine::GameObject* parent);

}  // namespace content::greenlight
