// The developer tools, built once per run in the launch scene and kept across loads: the
// frame counter at the top, the keyboard cheats, and the cheat panel (a small
// "DEV" button that folds out three buttons). The cheats remove themselves unless the
// developer tools are on.
#pragma once

namespace content::ui {

/// Draw order of the tools' canvas: over the touch blocker, so the cheats work during a
/// transition, and under the scene fade.
inline constexpr int kDevToolsSortOrder = 950;

void BuildDevTools();

}  // namespace content::ui
