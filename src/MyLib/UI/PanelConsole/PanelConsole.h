// The console's view of the panels: a "panels" section in every dump listing each visible
// panel (an active UIPanelBase object) with its buttons, their handler names and whether a
// tap would reach each one now, so a script can see what it may tap.
#pragma once

#include <nlohmann/json.hpp>

class PanelConsole {
public:
    /// Adds the dump section (idempotent).
    static void Register();
    /// The section's content: [{name, type, buttons: [{object, handler, interactable, takesTouches, reason?}]}].
    static nlohmann::json VisiblePanels();
};
