// Builds the two screens that show a loading bar: the start-up loading screen (the game's
// name, the chicken emblem, the bar with the chicken riding its edge, a percentage) and the
// resume screen shown on return from the background, which looks the same and welcomes the
// player back.
#pragma once

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class LoadingOpenGame;
class PanelBack2Game;

namespace content {

/// The parts of a loading bar the screens drive.
struct LoadingBarParts {
    engine::Image* Fill = nullptr;
    engine::RectTransform* Icon = nullptr;
    engine::Text* Percent = nullptr;
};

/// The loading scene's canvas with its bar and the LoadingOpenGame that drives it.
LoadingOpenGame* BuildLoadingScreen();

/// Console support for scenario runs: "app pause|resume" sends the app to the background and
/// back, and the dump's "startup" section shows the first-load flag, the resume screen and
/// the saved settings switches.
void RegisterStartupConsole();

/// The resume screen under parent (GlobalObject), on its own canvas above every scene's
/// interface; built inactive, as it waits for Show().
PanelBack2Game* BuildPanelBack2Game(engine::GameObject* parent);

}  // namespace content
