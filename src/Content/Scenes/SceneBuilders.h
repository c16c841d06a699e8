// The builders of the three scenes of the scene table, one file each.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildLoadingScene(engine::Scene& scene);
void BuildHomeScene(engine::Scene& scene);
void BuildMiniGameScene(engine::Scene& scene);

}  // namespace content
