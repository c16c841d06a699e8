// The start-up loading screen.
#include "Content/Scenes/SceneBuilders.h"
#include "Engine/Core/GameObject.h"

namespace content {

void BuildLoadingScene(engine::Scene&) { engine::GameObject::Create("LoadingOpenGame"); }

}  // namespace content
