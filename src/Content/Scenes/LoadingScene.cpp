// The start-up loading screen: the game's name over a bright sky, and the fake loading bar
// that offers the first full-screen advert near its end and then opens home.
#include "Content/Scenes/SceneBuilders.h"
#include "Content/UI/Loading/LoadingScreenBuilder.h"

namespace content {

void BuildLoadingScene(engine::Scene&) { BuildLoadingScreen(); }

}  // namespace content
