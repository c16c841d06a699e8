/*
 * Computes where UI elements land on the screen and keeps a registry of the UI parts on each
 * object. Frame climbs through the parents to a root canvas or the bare screen, then ComputeFrom
 * applies each level on the way back down. The rectangle, matrix and hit-test queries all go
 * through Frame and cache nothing, so they see a changed anchor or parent at once, at a cost that
 * grows with nesting depth.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/UIBehaviour.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

RectTransform* RectTransform::Find(const GameObject* object) {
    if (!object) return nullptr;
    // An exact type test: this runs for every element every frame, and the class is final.
    for (const auto& c : object->Components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = Find(object)) return rt;
    return object->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    int count = 0;
    for (const auto& c : GetGameObject()->Components()) {
        const Component& component = *c;
        count += typeid(component) == typeid(RectTransform) ? 1 : 0;
    }
    if (count > 1) {
        Log::Warning("UI object '{}' has {} RectTransforms; only the first is used", GetGameObject()->Name(),
                     count);
    }
}

void RectTransform::OnDestroy() {
    // Parts still registered outlive this only when the RectTransform alone is destroyed.
    for (auto* b : _behaviours) b->ForgetRect();
    _behaviours.clear();
    _graphic = nullptr;
    _group = nullptr;
    _mask = nullptr;
    _canvas = nullptr;
}

void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _pivot = {0.5f, 0.5f};
    _anchoredPosition = {0, 0, 0};
    _sizeDelta = {0, 0};
}

// The pivot follows the anchor, so offsets are measured between matching points. Anchor (1, 1)
// with position (-10, -10) puts the top-right corner 10 units inside the parent's.
void RectTransform::Place(glm::vec2 anchor, glm::vec2 anchoredPosition, glm::vec2 size) {
    _anchorMin = anchor;
    _anchorMax = anchor;
    _pivot = anchor;
    _anchoredPosition = {anchoredPosition, 0.0f};
    _sizeDelta = size;
}

// Attaching twice has no effect. The first part of each kind takes the shortcut pointer, and later
// ones are only listed.
void RectTransform::Attach(UIBehaviour* behaviour) {
    if (std::find(_behaviours.begin(), _behaviours.end(), behaviour) != _behaviours.end()) return;
    _behaviours.push_back(behaviour);
    if (auto* g = dynamic_cast<Graphic*>(behaviour); g && !_graphic) _graphic = g;
    if (auto* cg = dynamic_cast<CanvasGroup*>(behaviour); cg && !_group) _group = cg;
    if (auto* m = dynamic_cast<RectMask2D*>(behaviour); m && !_mask) _mask = m;
    if (auto* cv = dynamic_cast<Canvas*>(behaviour); cv && !_canvas) _canvas = cv;
}

void RectTransform::Detach(UIBehaviour* behaviour) {
    std::erase(_behaviours, behaviour);
    if (_graphic == behaviour) _graphic = nullptr;
    if (_group == behaviour) _group = nullptr;
    if (_mask == behaviour) _mask = nullptr;
    if (_canvas == behaviour) _canvas = nullptr;
}

// Ancestors without a RectTransform are passed over, and their own scale and rotation play no part
// in the layout.
RectTransform* RectTransform::ParentRect() const {
    for (GameObject* o = GetGameObject()->Parent(); o; o = o->Parent()) {
        if (auto* rt = Find(o)) return rt;
    }
    return nullptr;
}

UIRect RectTransform::LocalRect() const {
    glm::mat3 m;
    UIRect local;
    Frame(m, local);
    return local;
}

void RectTransform::ComputeFrom(const glm::mat3& parentToScreen, const UIRect& parentLocal, glm::mat3& outToScreen,
                                UIRect& outLocal) const {
    const glm::vec2 parentSize = parentLocal.Size();
    // Zero when both anchors coincide, which leaves the size delta as the full size. On an 800
    // wide parent, anchors 0 to 1 with a delta of -40 give 760.
    const glm::vec2 anchorSize = (_anchorMax - _anchorMin) * parentSize;
    const glm::vec2 size = anchorSize + _sizeDelta;
    const glm::vec2 anchorMinPoint = parentLocal.Min + _anchorMin * parentSize;
    // With both anchors and the pivot at 0.5 and a position of 20, an 800 wide parent starting at
    // 0 puts the pivot at 420.
    const glm::vec2 pivotInParent = anchorMinPoint + anchorSize * _pivot + glm::vec2(_anchoredPosition);
    // The origin sits at the pivot, so the scale and rotation below act about it.
    outLocal.Min = -size * _pivot;
    outLocal.Max = size * (1.0f - _pivot);

    const Transform& t = GetTransform();
    const glm::vec3& s = t.LocalScale();
    const glm::quat& q = t.LocalRotation();
    // Only the turn about the screen's axis matters on an overlay; skip the math when unturned.
    glm::vec2 axisX{1.0f, 0.0f};
    if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) {
        const glm::vec3 r = q * glm::vec3(1.0f, 0.0f, 0.0f);
        const float len = glm::length(glm::vec2(r));
        // The turned x axis is flattened and brought back to unit length, so a tilt out of the
        // screen does not shorten the element. If it points straight at the viewer, the unturned
        // axis stays.
        if (len > 1e-6f) axisX = glm::vec2(r) / len;
    }
    const glm::vec2 axisY{-axisX.y, axisX.x};
    const glm::mat3 local(glm::vec3(axisX * s.x, 0.0f), glm::vec3(axisY * s.y, 0.0f), glm::vec3(pivotInParent, 1.0f));
    // The local matrix applies first, then the parent's; swapping them would scale and turn about
    // the wrong origin.
    outToScreen = parentToScreen * local;
}

void RectTransform::Frame(glm::mat3& toScreen, UIRect& local) const {
    // A root canvas supplies its own frame and ends the climb, so its anchors are not used.
    if (_canvas && _canvas->IsRootCanvas()) {
        _canvas->RootFrame(toScreen, local);
        return;
    }
    if (RectTransform* parent = ParentRect()) {
        glm::mat3 parentToScreen;
        UIRect parentLocal;
        parent->Frame(parentToScreen, parentLocal);
        ComputeFrom(parentToScreen, parentLocal, toScreen, local);
        return;
    }
    // A loose element lays out against the whole screen at one pixel per unit.
    const glm::vec2 screen(Input::ScreenSize());
    ComputeFrom(glm::mat3(1.0f), UIRect{{0, 0}, screen}, toScreen, local);
}

glm::mat3 RectTransform::LocalToScreen() const {
    glm::mat3 m;
    UIRect local;
    Frame(m, local);
    return m;
}

UIRect RectTransform::Bounds(const glm::mat3& toScreen, const UIRect& local) {
    const glm::vec2 corners[4] = {local.Min, {local.Max.x, local.Min.y}, local.Max, {local.Min.x, local.Max.y}};
    // Starts from a real corner, since a zero rectangle would wrongly pull the screen origin into
    // the bounds. All four corners count because of rotation: a 100 pixel square turned 45 degrees
    // is about 141 wide.
    UIRect r{glm::vec2(toScreen * glm::vec3(corners[0], 1.0f)), glm::vec2(toScreen * glm::vec3(corners[0], 1.0f))};
    for (int i = 1; i < 4; ++i) {
        const glm::vec2 p(toScreen * glm::vec3(corners[i], 1.0f));
        r.Min = glm::min(r.Min, p);
        r.Max = glm::max(r.Max, p);
    }
    return r;
}

UIRect RectTransform::WorldRect() const {
    glm::mat3 m;
    UIRect local;
    Frame(m, local);
    return Bounds(m, local);
}

void RectTransform::WorldCorners(glm::vec2 out[4]) const {
    glm::mat3 m;
    UIRect local;
    Frame(m, local);
    const glm::vec2 corners[4] = {local.Min, {local.Max.x, local.Min.y}, local.Max, {local.Min.x, local.Max.y}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec3(corners[i], 1.0f));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::mat3 m;
    UIRect local;
    Frame(m, local);
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
    // Testing in local space keeps a rotated element exact, where WorldRect would also accept the
    // empty corners of its bounds.
    return local.Contains(glm::vec2(glm::inverse(m) * glm::vec3(screenPoint, 1.0f)));
}

glm::vec2 RectTransform::UnitScale() const {
    const glm::mat3 m = LocalToScreen();
    // The first two columns are one UI unit along x and y in pixels, and turning does not change
    // their length. A canvas scale of 2 with a local scale of 1.5 gives 3.
    return {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
}

}  // namespace engine
