// The home screen: the chicken on its spot, the main panel, the game list, settings.
#include "Content/Scenes/SceneBuilders.h"
#include "Engine/Core/GameObject.h"

namespace content {

void BuildHomeScene(engine::Scene&) { engine::GameObject::Create("HomeManager"); }

}  // namespace content
