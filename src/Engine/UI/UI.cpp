/*
 * Finds touch targets and objects by name, tells whether a target could be pressed now, and feeds
 * made-up touches to the input. Searches by handler walk the canvases' nodes after a layout, while
 * searches by path walk the scene trees. Both kinds of path search split the path into one shared
 * list of parts. Presses are not delivered to a target directly: they go in as finger input at a
 * screen point.
 */
#include "Engine/UI/UI.h"

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

namespace engine {

namespace {

// Empty parts are dropped, so "/A//B/" gives "A" and "B". The views point into path, whose
// characters must outlive their use.
void SplitPath(std::string_view path, std::vector<std::string_view>& parts) {
    parts.clear();
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string_view part =
            path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (!part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

// A path's parts, kept between searches (the main thread's UI only): an autoplayer finds its
// button by name every frame it taps.
std::vector<std::string_view>& PathParts() {
    // Each search overwrites this one list, so a visit callback must not start another path search
    // while its own is still running.
    static std::vector<std::string_view> parts = [] {
        std::vector<std::string_view> room;
        room.reserve(16);
        return room;
    }();
    return parts;
}

// Compares names from the last part upwards through the parents and stops when the parts run out,
// so ancestors above the first part do not matter. An empty list matches any object, which is why
// callers turn it away first.
bool PathEndsWith(const GameObject* object, const std::vector<std::string_view>& parts) {
    const GameObject* o = object;
    for (size_t i = parts.size(); i-- > 0;) {
        if (!o || o->Name() != parts[i]) return false;
        o = o->Parent();
    }
    return true;
}

// Tests a parent before its children and returns the first match. An inactive object ends the
// search of its whole subtree.
GameObject* SearchTree(GameObject* object, const std::vector<std::string_view>& parts) {
    if (!object->ActiveInHierarchy()) return nullptr;
    if (PathEndsWith(object, parts)) return object;
    for (const auto& child : object->Children()) {
        if (GameObject* found = SearchTree(child.get(), parts)) return found;
    }
    return nullptr;
}

/// Laid out first, every active and enabled button in canvas order, until the visit
/// returns true.
template <class Visit>
void VisitActiveTargets(UISystem& ui, Visit&& visit) {
    ui.Layout();
    for (Canvas* canvas : ui.SortedCanvases()) {
        for (const UINode& n : canvas->Nodes()) {
            for (UIBehaviour* b : n.Rect->Behaviours()) {
                // visit comes last in the condition, so it sees only active pointer handlers, and
                // its true ends all three loops.
                if (b->IsPointerHandler() && b->IsActiveAndEnabled() && visit(b)) return;
            }
        }
    }
}

template <class Visit>
void VisitActiveButtons(UISystem& ui, Visit&& visit) {
    VisitActiveTargets(ui, [&](UIBehaviour* b) {
        auto* button = dynamic_cast<Button*>(b);
        // A target that is not a Button yields false, so the walk simply goes on.
        return button && visit(button);
    });
}

/// The handler is the name itself or recorded under a panel as "Panel/handler".
bool HandlerMatches(const std::string& name, std::string_view handler) {
    // The slash test stops "Buy" from matching "Panel/ReBuy". For "Panel/Buy" the index is 9 - 3 -
    // 1 = 5, the slash; the size comparison before it keeps the subtraction from wrapping.
    return name == handler || (name.size() > handler.size() && std::string_view(name).ends_with(handler) &&
                               name[name.size() - handler.size() - 1] == '/');
}

}  // namespace

UISystem& UI::System() {
    // Looked up on each call, so the result follows whichever runtime is current.
    return Runtime::Current().GetSystem<UISystem>();
}

bool UI::IsPointerOverUI(int fingerId) {
    return System().IsPointerOverUI(fingerId);
}
void UI::SetBlockAllTouches(bool block) {
    System().SetBlockAllTouches(block);
}
bool UI::BlockAllTouches() {
    return System().BlockAllTouches();
}

GameObject* UI::FindAt(glm::vec2 screenPoint) {
    UISystem& ui = System();
    ui.Layout();
    return ui.Raycast(screenPoint).Object;
}

Button* UI::FindButton(std::string_view handlerName) {
    Button* found = nullptr;
    VisitActiveButtons(System(), [&](Button* button) {
        // Compares the whole recorded name: "Buy" does not find a button recorded as "Panel/Buy"
        // here, though FindButtonsUnder would accept it.
        if (button->HandlerName() == handlerName) found = button;
        return found != nullptr;
    });
    return found;
}

GameObject* UI::FindObject(std::string_view path) {
    auto& parts = PathParts();
    SplitPath(path, parts);
    if (parts.empty()) return nullptr;
    Runtime& rt = Runtime::Current();
    // These scenes are searched before the persistent one, so they win when both hold a matching
    // path.
    for (const auto& scene : rt.Scenes()) {
        for (const auto& root : scene->RootObjects()) {
            if (GameObject* found = SearchTree(root.get(), parts)) return found;
        }
    }
    for (const auto& root : rt.PersistentScene()->RootObjects()) {
        if (GameObject* found = SearchTree(root.get(), parts)) return found;
    }
    return nullptr;
}

namespace {
bool HasAncestorPath(const GameObject* object, const std::vector<std::string_view>& parts) {
    // Starts at the object itself, so the panel path may also name the target's own object.
    for (const GameObject* o = object; o; o = o->Parent()) {
        if (o->ActiveInHierarchy() && PathEndsWith(o, parts)) return true;
    }
    return false;
}

/// Calls visit for each active target bound to the handler under an object at panelPath, in
/// the order FindTargetsUnder lists them, without making the list.
template <typename Visit>
void VisitTargetsUnder(UISystem& ui, std::string_view panelPath, std::string_view handler, Visit&& visit) {
    auto& parts = PathParts();
    SplitPath(panelPath, parts);
    // An empty path would match under any object, and an empty handler would match targets that
    // have no handler name.
    if (parts.empty() || handler.empty()) return;
    VisitActiveTargets(ui, [&](UIBehaviour* target) {
        // The name is compared first, so the parents are climbed only for targets with the right
        // handler.
        if (HandlerMatches(target->HandlerName(), handler) && HasAncestorPath(target->GetGameObject(), parts))
            visit(target);
        // Never stops the walk: callers get every match and choose among them.
        return false;
    });
}
}  // namespace

std::vector<Button*> UI::FindButtonsUnder(std::string_view panelPath, std::string_view handler) {
    std::vector<Button*> found;
    VisitTargetsUnder(System(), panelPath, handler, [&](UIBehaviour* target) {
        if (auto* button = dynamic_cast<Button*>(target)) found.push_back(button);
    });
    return found;
}

UIBehaviour* UI::FindTarget(std::string_view handlerName) {
    UIBehaviour* found = nullptr;
    VisitActiveTargets(System(), [&](UIBehaviour* target) {
        if (target->HandlerName() == handlerName) found = target;
        return found != nullptr;
    });
    return found;
}

std::vector<UIBehaviour*> UI::FindTargetsUnder(std::string_view panelPath, std::string_view handler) {
    std::vector<UIBehaviour*> found;
    VisitTargetsUnder(System(), panelPath, handler, [&](UIBehaviour* target) { found.push_back(target); });
    return found;
}

UIBehaviour* UI::FindNamedTarget(std::string_view panelHandler) {
    UIBehaviour* found = nullptr;
    // Splits at the last slash: "A/B/OnClick" looks for OnClick under the path A/B. A name whose
    // only slash is in front has no panel and goes straight to the whole-name search.
    if (const size_t slash = panelHandler.rfind('/'); slash != std::string_view::npos && slash > 0) {
        // The last match that takes touches, else the first.
        VisitTargetsUnder(System(), panelHandler.substr(0, slash), panelHandler.substr(slash + 1),
                          [&](UIBehaviour* target) {
                              // If the first two of three matches take touches, the second is
                              // kept; if none does, the first stays.
                              if (!found || TakesTouches(target)) found = target;
                          });
    }
    // A card's button is recorded under its class ("SkinInfoUI/OnClickBuy"), not under an
    // object of that name: then the whole recorded name finds it.
    return found ? found : FindTarget(panelHandler);
}

bool UI::TakesTouches(const Button* button, std::string* reason) {
    // The cast selects the UIBehaviour overload; without it this function would call itself
    // forever.
    return TakesTouches(static_cast<const UIBehaviour*>(button), reason);
}

bool UI::TakesTouches(const UIBehaviour* button, std::string* reason) {
    // Writes the reason only when the caller passed somewhere to put it, and returns false so that
    // each check can end in one statement.
    auto fail = [reason](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (!button || !button->IsActiveAndEnabled()) return fail("it is not active");
    if (!button->AcceptsTouches()) return fail("it is not interactable");
    if (BlockAllTouches()) return fail("every touch is blocked");
    UISystem& ui = System();
    // Has to come before the centre is read and the ray is cast, as both depend on current
    // rectangles.
    ui.Layout();
    const auto centre = ScreenCenter(button->GetGameObject());
    if (!centre) return fail("it has no rectangle");
    const UIHit hit = ui.Raycast(*centre);
    if (!hit) return fail("nothing at its centre catches touches");
    if (!hit.Interactable) return fail("a canvas group above it is not interactable");
    // The test is on the handler that would receive the press, while the message names the object
    // the ray hit, which may be a different one.
    if (ui.PressHandlerAt(*centre) != button) return fail("'" + hit.Object->Name() + "' covers its centre");
    return true;
}

std::optional<glm::vec2> UI::ScreenCenter(const GameObject* object) {
    // Runs no layout of its own; TakesTouches does that before it calls here.
    const RectTransform* rt = RectTransform::Find(object);
    if (!rt) return std::nullopt;
    return rt->WorldRect().Center();
}

void UI::Press(glm::vec2 screenPoint, int fingerId) {
    Input::InjectTouchDown(fingerId, screenPoint);
}
void UI::Release(glm::vec2 screenPoint, int fingerId) {
    Input::InjectTouchUp(fingerId, screenPoint);
}
void UI::MoveTo(glm::vec2 screenPoint, int fingerId) {
    Input::InjectTouchMove(fingerId, screenPoint);
}

void UI::Tap(glm::vec2 screenPoint, int fingerId) {
    // Down must go in before up, with the same finger and point, for the pair to form a tap.
    Input::InjectTouchDown(fingerId, screenPoint);
    Input::InjectTouchUp(fingerId, screenPoint);
}

}  // namespace engine
