// What game code and the automation console ask of the UI: whether a finger belongs to
// the interface, the switch that blocks every touch, what lies under a screen point, and
// finding buttons and other touch targets by handler name or objects by path (with their screen centres) so a
// script can press, release and drag on them.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class GameObject;
class UIBehaviour;
class UISystem;

class UI {
public:
    /// The running world's UI system (created on first use).
    static UISystem& System();

    /// True when the finger's current gesture began on the interface (the game ignores it).
    static bool IsPointerOverUI(int fingerId = 0);
    /// While on, no element gets a touch and every touch counts as taken by the interface.
    static void SetBlockAllTouches(bool block);
    static bool BlockAllTouches();

    /// The topmost raycast target under the point, or null.
    static GameObject* FindAt(glm::vec2 screenPoint);
    /// An active, enabled button whose handler name matches.
    static Button* FindButton(std::string_view handlerName);
    /// An active object whose path ends with the given names ("PanelMain/ButtonPlay").
    static GameObject* FindObject(std::string_view path);
    /// Buttons whose handler is `handler` (or recorded as "Panel/handler") below an active
    /// object whose path ends with panelPath; active and enabled ones only.
    static std::vector<Button*> FindButtonsUnder(std::string_view panelPath, std::string_view handler);
    /// Whether a tap at the button's centre would press it now: active, interactable, not
    /// refused by a canvas group or the global block, and topmost there. Else why not.
    static bool TakesTouches(const Button* button, std::string* reason = nullptr);

    // ---- Touch targets: buttons and pointer-event areas bound to a named handler ----
    /// An active touch target whose handler name matches.
    static UIBehaviour* FindTarget(std::string_view handlerName);
    /// As FindButtonsUnder, for every kind of touch target.
    static std::vector<UIBehaviour*> FindTargetsUnder(std::string_view panelPath, std::string_view handler);
    /// The target a script names as "Panel/Handler" (or by a whole recorded handler name):
    /// under the panel, the last one that takes touches now, else the first that matches, so
    /// a caller can say why it cannot be tapped; then the whole name as a handler. Null when
    /// nothing matches.
    static UIBehaviour* FindNamedTarget(std::string_view panelHandler);
    /// As TakesTouches for a button, for any touch target.
    static bool TakesTouches(const UIBehaviour* target, std::string* reason = nullptr);
    /// The centre of the object's rectangle in screen pixels; nullopt without a RectTransform.
    static std::optional<glm::vec2> ScreenCenter(const GameObject* object);

    // ---- Touches as a finger would make them (seen by the next frame's routing) ----
    static void Press(glm::vec2 screenPoint, int fingerId = 0);
    static void Release(glm::vec2 screenPoint, int fingerId = 0);
    static void MoveTo(glm::vec2 screenPoint, int fingerId = 0);
    /// Down and up at the point; the release is routed in the same frame as the press.
    static void Tap(glm::vec2 screenPoint, int fingerId = 0);
};

}  // namespace engine
