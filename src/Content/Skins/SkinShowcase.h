// A small scene for looking at the skins: every skin side by side on a lawn under a sky
// (dancing, idling and posing), or two chickens in action, one running in a circle and
// one jumping. The console command "skins [lineup|action]" opens it in a running game.
#pragma once

#include <string>

namespace content {

inline constexpr const char* kSkinShowcaseScene = "SkinShowcase";

enum class ShowcaseView : int { Lineup = 0, Action = 1 };

/// Registers the scene and the "skins" console command (idempotent).
void RegisterSkinShowcase();
/// The framing the next load of the scene uses.
void SetShowcaseView(ShowcaseView view);

}  // namespace content
