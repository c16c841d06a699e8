// A small scene that shows the UI kit over a lit low-poly world under the sky: a popped-up
// panel card with a header, body text, the three button styles, a round close button, the
// coin counter and a progress bar. "uikit" in the console opens it in a running game; the
// screenshot test renders it.
#pragma once

namespace content::ui {

inline constexpr const char* kKitShowcaseScene = "UIKitShowcase";

/// Registers the scene and the "uikit" console command (idempotent).
void RegisterKitShowcase();
/// Builds the showcase into the scene being built.
void BuildKitShowcase();

}  // namespace content::ui
