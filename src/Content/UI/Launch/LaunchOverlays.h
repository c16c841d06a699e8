// The launch scene's persistent interface, built once per run: the app-wide touch blocker
// (UIBlockRaycast with its full-screen element), the multi-touch switch, and the scene
// loader's fade overlay, a black full-screen image on the topmost canvas.
#pragma once

class LoadSceneManager;

namespace content::ui {

/// Draw order of the touch blocker's canvas: over every panel, under the scene fade.
inline constexpr int kBlockerSortOrder = 900;

/// Builds the blocker and the multi-touch switch as root objects of the scene being built,
/// and the fade overlay under the loader's (persistent) object.
void BuildLaunchOverlays(LoadSceneManager* loader);

}  // namespace content::ui
