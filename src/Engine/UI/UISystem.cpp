#include "Engine/UI/UISystem.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIBehaviour.h"
#include "Engine/UI/UIRenderBackend.h"

namespace engine {

namespace {
UIRenderBackend* gBackend = nullptr;

/// The engine's renderer (its null backend when headless), used unless another is registered.
class RendererBackend final : public UIRenderBackend {
public:
    TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels) override {
        return Renderer::CreateTexture(width, height, channels, pixels);
    }
    void SubmitUI(const DrawList2D& list, int sortOrder) override { Renderer::SubmitUI(list, sortOrder); }
};
}  // namespace

UIRenderBackend* UIRenderBackend::Current() {
    static RendererBackend renderer;
    return gBackend ? gBackend : &renderer;
}
void UIRenderBackend::SetCurrent(UIRenderBackend* backend) {
    gBackend = backend;
}

// ---- Canvases ----

void UISystem::AddCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) != _canvases.end()) return;
    canvas->_sequence = _nextSequence++;
    _canvases.push_back(canvas);
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    std::erase(_canvases, canvas);
    std::erase(_sorted, canvas);
}

const std::vector<Canvas*>& UISystem::SortedCanvases() {
    _sorted.clear();
    for (Canvas* c : _canvases) {
        if (c->IsRootCanvas()) _sorted.push_back(c);
    }
    // Insertion sort: a handful of canvases, and no allocation per frame.
    for (size_t i = 1; i < _sorted.size(); ++i) {
        Canvas* c = _sorted[i];
        size_t j = i;
        auto above = [](const Canvas* a, const Canvas* b) {
            return a->SortOrder() != b->SortOrder() ? a->SortOrder() > b->SortOrder()
                                                    : a->Sequence() > b->Sequence();
        };
        while (j > 0 && above(c, _sorted[j - 1])) {
            _sorted[j] = _sorted[j - 1];
            --j;
        }
        _sorted[j] = c;
    }
    return _sorted;
}

// ---- Layout ----

void UISystem::FrameStart() {
    // Only a new press or a release reads the layout here; with no finger down it would be
    // work for no one (the render phase, hit tests and finds lay out for themselves).
    if (!Input::Touches().empty()) Layout();
    RouteInput();
}

void UISystem::Render() {
    // With no GPU and the renderer's own backend, the lists would go nowhere; touches and
    // finds lay the canvases out again themselves before they read them.
    if (!gBackend && !Renderer::PresentationWanted()) return;
    Layout();
    BuildDrawLists();
    if (UIRenderBackend* backend = UIRenderBackend::Current()) {
        const auto& canvases = SortedCanvases();
        // Bottom first, so a renderer that draws in submission order stacks them right.
        for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
            backend->SubmitUI((*it)->DrawList(), (*it)->SortOrder());
        }
    }
}

void UISystem::Layout() {
    for (Canvas* c : SortedCanvases()) LayoutCanvas(*c);
}

void UISystem::LayoutCanvas(Canvas& canvas) {
    auto& nodes = canvas._nodes;
    nodes.clear();
    UINode root;
    root.Rect = canvas.Rect();
    canvas.RootFrame(root.ToScreen, root.Local);
    if (CanvasGroup* g = root.Rect->GetCanvasGroup(); g && g->Enabled()) {
        root.Alpha = g->Alpha();
        root.Interactable = g->Interactable();
        root.BlocksRaycasts = g->BlocksRaycasts();
    }
    nodes.push_back(root);
    Visit(canvas, canvas.GetGameObject(), 0);
}

void UISystem::Visit(Canvas& canvas, GameObject* object, int32_t parent) {
    for (const auto& childPtr : object->Children()) {
        GameObject* child = childPtr.get();
        if (!child->ActiveSelf()) continue;
        RectTransform* rt = RectTransform::Find(child);
        if (!rt) {
            // A plain object in a UI tree passes its parent's frame on to its children.
            Visit(canvas, child, parent);
            continue;
        }
        auto& nodes = canvas._nodes;
        const UINode& p = nodes[static_cast<size_t>(parent)];
        UINode n;
        n.Rect = rt;
        n.Parent = parent;
        rt->ComputeFrom(p.ToScreen, p.Local, n.ToScreen, n.Local);
        n.Alpha = p.Alpha;
        n.Interactable = p.Interactable;
        n.BlocksRaycasts = p.BlocksRaycasts;
        n.HasClip = p.HasClip;
        n.Clip = p.Clip;
        if (CanvasGroup* g = rt->GetCanvasGroup(); g && g->Enabled()) {
            n.Alpha *= g->Alpha();
            n.Interactable = n.Interactable && g->Interactable();
            n.BlocksRaycasts = n.BlocksRaycasts && g->BlocksRaycasts();
        }
        if (RectMask2D* m = rt->GetMask(); m && m->Enabled()) {
            const UIRect bounds = RectTransform::Bounds(n.ToScreen, n.Local);
            n.Clip = n.HasClip ? n.Clip.Intersect(bounds) : bounds;
            n.HasClip = true;
        }
        nodes.push_back(n);
        Visit(canvas, child, static_cast<int32_t>(nodes.size() - 1));
    }
}

void UISystem::BuildDrawLists() {
    for (Canvas* canvas : SortedCanvases()) {
        DrawList2D& list = canvas->_drawList;
        list.Clear();
        for (const UINode& n : canvas->_nodes) {
            Graphic* g = n.Rect->GetGraphic();
            if (!g || !g->Enabled() || n.Alpha <= 0.0f) continue;
            GraphicContext ctx{n.ToScreen, n.Local, n.Alpha, {0, 0, 0, 0}};
            if (n.HasClip) {
                // A clip of no area hides everything; it must not read as "no clipping".
                if (n.Clip.Width() <= 0.0f || n.Clip.Height() <= 0.0f) continue;
                ctx.Clip = {n.Clip.Min.x, n.Clip.Min.y, n.Clip.Width(), n.Clip.Height()};
            }
            g->Populate(list, ctx);
        }
    }
}

// ---- Hit testing ----

UIHit UISystem::Raycast(glm::vec2 screenPoint) {
    for (Canvas* canvas : SortedCanvases()) {
        const auto& nodes = canvas->_nodes;
        // Reverse draw order: later siblings and children are on top.
        for (size_t i = nodes.size(); i-- > 0;) {
            const UINode& n = nodes[i];
            if (!n.BlocksRaycasts) continue;
            Graphic* g = n.Rect->GetGraphic();
            if (!g || !g->Enabled() || !g->RaycastTarget()) continue;
            if (n.HasClip && !n.Clip.Contains(screenPoint)) continue;
            const float det = glm::determinant(n.ToScreen);
            if (std::abs(det) < 1e-12f) continue;
            const glm::vec2 local(glm::inverse(n.ToScreen) * glm::vec3(screenPoint, 1.0f));
            if (!n.Local.Contains(local)) continue;
            return {canvas, static_cast<int32_t>(i), n.Rect->GetGameObject(), n.Interactable};
        }
    }
    return {};
}

UIBehaviour* UISystem::PressHandlerAt(glm::vec2 screenPoint) {
    return FindHandler(Raycast(screenPoint), false);
}

UIBehaviour* UISystem::FindHandler(const UIHit& hit, bool drag) const {
    if (!hit || !hit.Interactable) return nullptr;
    const auto& nodes = hit.Source->_nodes;
    for (int32_t i = hit.Node; i >= 0; i = nodes[static_cast<size_t>(i)].Parent) {
        for (UIBehaviour* b : nodes[static_cast<size_t>(i)].Rect->Behaviours()) {
            if (!b->IsActiveAndEnabled()) continue;
            if (drag ? b->IsDragHandler() : b->IsPointerHandler()) return b;
        }
    }
    return nullptr;
}

// ---- Touches ----

UISystem::Pointer* UISystem::FindPointer(int fingerId) {
    for (auto& p : _pointers) {
        if (p.FingerId == fingerId && !p.Released) return &p;
    }
    return nullptr;
}

PointerEventData UISystem::Data(const Pointer& p, glm::vec2 position, glm::vec2 delta) const {
    PointerEventData d;
    d.FingerId = p.FingerId;
    d.Position = position;
    d.PressPosition = p.PressPosition;
    d.Delta = delta;
    d.Dragging = p.Dragging;
    d.PressTarget = p.PressTarget.Get();
    return d;
}

void UISystem::RouteInput() {
    // Released fingers stay one frame, so game code can still ask whether the UI had them.
    std::erase_if(_pointers, [](const Pointer& p) { return p.Released; });
    for (auto& p : _pointers) p.Seen = false;
    // By index: a handler may start or end touches (the console does), growing the list.
    const auto& touches = Input::Touches();
    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch t = touches[i];
        Pointer* p = FindPointer(t.FingerId);
        if (!p) {
            const bool otherDown = std::any_of(_pointers.begin(), _pointers.end(),
                                               [](const Pointer& o) { return !o.Ignored && !o.Released; });
            Pointer fresh;
            fresh.FingerId = t.FingerId;
            fresh.Ignored = !Input::MultiTouchEnabled() && otherDown;
            _pointers.push_back(fresh);
            p = &_pointers.back();
            // A touch that went down and up within one frame arrives as Ended: press first.
            const glm::vec2 pressAt = t.Position - t.DeltaPosition;
            if (!p->Ignored) Press(*p, t.Phase == TouchPhase::Began ? t.Position : pressAt);
        }
        p->Seen = true;
        const bool ended = t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
        if (p->Ignored) {
            p->Released = ended;
            continue;
        }
        if (t.Position != p->LastPosition) Move(*p, t.Position);
        if (ended) {
            Release(*p, t.Position, t.Phase == TouchPhase::Canceled);
            p->Released = true;
        }
    }
    // Fingers that vanished without an up (input reset) end without a click.
    for (size_t i = 0; i < _pointers.size();) {
        if (_pointers[i].Seen || _pointers[i].Released) {
            ++i;
            continue;
        }
        Pointer gone = _pointers[i];
        _pointers.erase(_pointers.begin() + static_cast<std::ptrdiff_t>(i));
        if (!gone.Ignored) Release(gone, gone.LastPosition, true);
    }
}

void UISystem::Press(Pointer& p, glm::vec2 position) {
    p.PressPosition = position;
    p.LastPosition = position;
    if (_blockAll) {
        // The interface swallows the touch: the game must not act on it either.
        p.OverUI = true;
        return;
    }
    const UIHit hit = Raycast(position);
    p.OverUI = static_cast<bool>(hit);
    p.PressTarget = hit.Object;
    UIBehaviour* press = FindHandler(hit, false);
    UIBehaviour* drag = FindHandler(hit, true);
    p.Press = press;
    p.Drag = drag;
    p.EligibleForClick = press != nullptr;
    if (press) press->OnPointerDown(Data(p, position, {0, 0}));
}

void UISystem::Move(Pointer& pointer, glm::vec2 position) {
    Pointer* p = &pointer;
    const glm::vec2 delta = position - p->LastPosition;
    p->LastPosition = position;
    UIBehaviour* drag = p->Drag.Get();
    if (!drag) return;
    if (!p->Dragging) {
        if (glm::length(position - p->PressPosition) < drag->DragThreshold()) return;
        p->Dragging = true;
        UIBehaviour* press = p->Press.Get();
        if (press && press != drag) {
            // A parent took the gesture (a scroll view under a button): the press ends here.
            press->OnPointerUp(Data(*p, position, delta));
            p->Press.Reset();
            p->EligibleForClick = false;
        }
        drag->OnBeginDrag(Data(*p, position, delta));
        // The handler may have destroyed itself.
        if (!(drag = p->Drag.Get())) return;
    }
    drag->OnDrag(Data(*p, position, delta));
}

void UISystem::Release(Pointer& p, glm::vec2 position, bool canceled) {
    const Pointer copy = p;  // handlers may change the pointer list
    const PointerEventData data = Data(copy, position, {0, 0});
    if (UIBehaviour* press = copy.Press.Get()) {
        press->OnPointerUp(data);
        if (copy.EligibleForClick && !canceled && !_blockAll && copy.Press.Get()) {
            const UIHit hit = Raycast(position);
            if (FindHandler(hit, false) == copy.Press.Get()) copy.Press.Get()->OnPointerClick(data);
        }
    }
    if (copy.Dragging) {
        if (UIBehaviour* drag = copy.Drag.Get()) drag->OnEndDrag(data);
    }
}

bool UISystem::IsPointerOverUI(int fingerId) const {
    for (const auto& p : _pointers) {
        if (p.FingerId == fingerId) return !p.Ignored && p.OverUI;
    }
    return false;
}

}  // namespace engine
