// Engine scene names. The three game scenes must match assets/SceneContainerSO.json.
#pragma once

namespace content {

inline constexpr const char* kLaunchScene = "Launch";
inline constexpr const char* kLoadingScene = "LOADING";
inline constexpr const char* kHomeScene = "HOME";
inline constexpr const char* kMiniGameScene = "MINI_GAME";

}  // namespace content
