// Builds the connectivity gate: a watcher under the persistent GlobalObject and the screen it
// raises over everything (the scene fade included) while the game may not be played offline:
// a crossed-out Wi-Fi fan, a word on what to do, and OK ("PanelNoInternet/OnClickOk"), which
// opens the Wi-Fi settings.
#pragma once

class PanelNoInternet;

namespace engine {
class GameObject;
}

namespace content {

PanelNoInternet* BuildPanelNoInternet(engine::GameObject* parent);

}  // namespace content
