// The home screen's interface, built as an editor would lay it out: the canvas carrying
// the scene's UIManager (every panel of the home scene goes under it), the main panel
// with the title and the four big buttons, and the game list with its entry and native
// advert templates.
#pragma once

namespace engine {
class GameObject;
}
class PanelGameSelect;
class PanelMain;

namespace content {

struct HomeWorld;

/// Template names of one game-list entry and one native advert unit of the list.
inline constexpr const char* kMiniGameUIItemTemplate = "MiniGameUIItem";
inline constexpr const char* kListNativeAdTemplate = "NativeAdsUI_List";

/// Registers the list's entry and native unit templates (idempotent).
void RegisterHomeTemplates();

/// The home canvas with the scene's UIManager on it; build panels as its children.
engine::GameObject* BuildHomeCanvas();
PanelMain* BuildPanelMain(engine::GameObject* canvas, const HomeWorld& world);
/// The game list, hidden until shown.
PanelGameSelect* BuildPanelGameSelect(engine::GameObject* canvas);

}  // namespace content
