#include "Engine/Core/GameObject.h"

#include <algorithm>

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

namespace engine {
namespace {

void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (const auto& child : root->Children()) CollectSubtree(child.get(), out);
}

// Most objects carry a few components (a transform, a renderer, a collider) and a parent a
// few children: room for them from the start saves each list's regrowth during a build.
constexpr size_t kComponentRoom = 4;
constexpr size_t kChildRoom = 4;

/// The subtree lists of the waking and destroying passes, kept between calls so building or
/// tearing down a hierarchy does not grow a list each time; a pass run from a callback of
/// another gets the next level.
class SubtreeLists {
public:
    std::vector<GameObject*>& Take() {
        if (_depth == _levels.size()) _levels.push_back(std::make_unique<std::vector<GameObject*>>());
        return *_levels[_depth++];
    }
    void Give() { _levels[--_depth]->clear(); }
    /// The lists of the passes under way, outermost first.
    size_t Depth() const { return _depth; }
    std::vector<GameObject*>& Level(size_t i) { return *_levels[i]; }

private:
    std::vector<std::unique_ptr<std::vector<GameObject*>>> _levels;
    size_t _depth = 0;
};

SubtreeLists& WakeLists() {
    static SubtreeLists lists;
    return lists;
}
SubtreeLists& DestroyLists() {
    static SubtreeLists lists;
    return lists;
}

}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    _components.reserve(kComponentRoom);
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    _transform->_gameObject = this;
    _transform->_awoken = true;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    if (_wakePending) {
        // A callback tore this object down at once while a waking pass still had it to do:
        // that pass must skip it, not touch freed memory.
        SubtreeLists& lists = WakeLists();
        for (size_t level = 0; level < lists.Depth(); ++level) {
            for (GameObject*& o : lists.Level(level)) {
                if (o == this) o = nullptr;
            }
        }
    }
    // Children first, then components, so no component outlives the object it points to.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->_parent = parent;
        raw->_live = parent->_live && !Runtime::Current().Building();
        // A scene's build adding under a live object of another scene (one kept across loads):
        // the built scene's activation wakes only its own roots, so this one is woken when
        // the build ends.
        Runtime& runtime = Runtime::Current();
        if (parent->_live && runtime.Building() && parent->GetScene() != runtime.CreationScene()) {
            runtime.DeferGoLive(raw);
        }
        raw->_activeInHierarchy = parent->_activeInHierarchy && raw->_activeSelf;
        if (parent->_children.capacity() == 0) parent->_children.reserve(kChildRoom);
        parent->_children.push_back(std::move(object));
        return raw;
    }
    Scene* scene = Runtime::Current().CreationScene();
    raw->_scene = scene;
    raw->_live = scene->IsLoaded() && !Runtime::Current().Building();
    scene->_roots.push_back(std::move(object));
    return raw;
}

Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

void GameObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (const auto& child : _children) child->SetLayerRecursively(layer);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    if (_live && _activeInHierarchy) {
        raw->_awoken = true;
        raw->Awake();
        if (raw->_enabled && !raw->_callbacksEnabled && _activeInHierarchy && !raw->_destroyed) {
            raw->_callbacksEnabled = true;
            raw->OnEnable();
            Runtime::Current().OnComponentEnabled(raw);
        }
    }
}

void GameObject::ActivateComponents() {
    // Index loop: Awake may add components to this object.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed || c == _transform) continue;
        if (!_activeInHierarchy) return;  // a callback deactivated us
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
        }
        if (c->_enabled && !c->_callbacksEnabled && _activeInHierarchy && !c->_destroyed) {
            c->_callbacksEnabled = true;
            c->OnEnable();
            Runtime::Current().OnComponentEnabled(c);
        }
    }
}

void GameObject::DeactivateComponents() {
    Runtime& runtime = Runtime::Current();
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        runtime.GetScheduler().StopAll(c);
        if (c->_callbacksEnabled) {
            c->_callbacksEnabled = false;
            runtime.OnComponentDisabled(c);
            c->OnDisable();
        }
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

namespace {

/// Working lists of one activation change, kept between calls so toggling an object does not
/// reach the heap; a callback that toggles another object while one runs gets the next level.
struct ActivationScratch {
    std::vector<GameObject*> Stack;
    std::vector<Ref<GameObject>> Changed;
};

class ScratchLease {
public:
    ScratchLease() {
        static std::vector<std::unique_ptr<ActivationScratch>> levels;
        if (_depth == levels.size()) levels.push_back(std::make_unique<ActivationScratch>());
        _scratch = levels[_depth++].get();
    }
    ~ScratchLease() {
        _scratch->Stack.clear();
        _scratch->Changed.clear();
        --_depth;
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    ActivationScratch& operator*() const { return *_scratch; }

private:
    static inline size_t _depth = 0;
    ActivationScratch* _scratch;
};

}  // namespace

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool newState = parentActive && _activeSelf;
    if (newState == _activeInHierarchy) return;
    ScratchLease lease;
    auto& stack = (*lease).Stack;
    auto& changed = (*lease).Changed;
    // Flags of the whole subtree change first, so callbacks see a consistent hierarchy.
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        const bool parentState = o == this ? parentActive : o->_parent->_activeInHierarchy;
        const bool state = parentState && o->_activeSelf;
        if (state == o->_activeInHierarchy) continue;
        o->_activeInHierarchy = state;
        if (_live) changed.emplace_back(o);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    if (!_live) return;
    // By index: the list belongs to this call, but a callback may run a nested change.
    for (size_t i = 0; i < changed.size(); ++i) {
        GameObject* o = changed[i].Get();
        if (!o) continue;
        if (newState && o->_activeInHierarchy) {
            o->ActivateComponents();
        } else if (!newState && !o->_activeInHierarchy) {
            o->DeactivateComponents();
        }
    }
}

void GameObject::MarkLive(Scene* scene) {
    (void)scene;
    _live = true;
    for (const auto& child : _children) child->MarkLive(scene);
}

void GameObject::GoLive() {
    if (_live) return;
    MarkLive(GetScene());
    // Raw pointers, not handles: an object destroyed meanwhile clears its own entry (see the
    // destructor), which spares every object of a build a handle block.
    struct Pass {
        SubtreeLists& Lists = WakeLists();
        std::vector<GameObject*>& All = Lists.Take();
        size_t Next = 0;
        ~Pass() {
            for (; Next < All.size(); ++Next) {
                if (All[Next]) --All[Next]->_wakePending;
            }
            Lists.Give();
        }
    } pass;
    CollectSubtree(this, pass.All);
    for (GameObject* o : pass.All) ++o->_wakePending;
    // By index: the list is this pass's own, but a callback may run a nested pass.
    for (; pass.Next < pass.All.size(); ++pass.Next) {
        GameObject* o = pass.All[pass.Next];
        if (!o) continue;
        if (o->_activeInHierarchy && !o->_destroyRequested) o->ActivateComponents();
        // The callbacks may have destroyed it.
        if (GameObject* still = pass.All[pass.Next]) --still->_wakePending;
    }
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    ObjectList* owner = nullptr;
    if (_parent) {
        owner = &_parent->_children;
    } else if (_scene) {
        owner = &_scene->_roots;
    }
    if (!owner) return nullptr;
    // From the back: a scene is torn down from its last root, and new objects go last.
    for (auto it = owner->rbegin(); it != owner->rend(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<GameObject> mine = std::move(*it);
            owner->erase(std::next(it).base());
            return mine;
        }
    }
    return nullptr;
}

void GameObject::ReparentInternal(GameObject* newParent, int index) {
    for (GameObject* p = newParent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("Cannot parent '{}' under its own descendant '{}'", _name, newParent->_name);
            return;
        }
    }
    Scene* scene = GetScene();
    std::unique_ptr<GameObject> mine = DetachFromOwner();
    if (!mine) return;
    auto& owner = newParent ? newParent->_children : scene->_roots;
    _parent = newParent;
    _scene = newParent ? nullptr : scene;
    if (index < 0 || index >= static_cast<int>(owner.size())) {
        owner.push_back(std::move(mine));
    } else {
        owner.insert(owner.begin() + index, std::move(mine));
    }
    _transform->_basisKept = false;
    _transform->MarkDirty();
    const bool parentActive = newParent ? newParent->_activeInHierarchy : true;
    if (newParent && newParent->_live && !_live) {
        _activeInHierarchy = parentActive && _activeSelf;
        GoLive();
    } else {
        UpdateActiveInHierarchy(parentActive);
    }
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->_destroyRequested) return;
    object->_destroyRequested = true;
    Runtime::Current().RequestDestroy(object);
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    Ref<GameObject> ref(object);
    Runtime::Current().GetScheduler().DelayedCall(delaySeconds, [ref] { Destroy(ref.Get()); });
}

void GameObject::Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    if (component == &component->GetGameObject()->GetTransform()) {
        Log::Error("Can't destroy the Transform of '{}'; destroy the object instead",
                   component->GetGameObject()->Name());
        return;
    }
    Runtime::Current().RequestDestroy(component);
}

void GameObject::DestroyNow() {
    struct Lease {
        SubtreeLists& Lists = DestroyLists();
        std::vector<GameObject*>& All = Lists.Take();
        ~Lease() { Lists.Give(); }
    };
    std::unique_ptr<GameObject> mine;
    {
        Lease lease;
        std::vector<GameObject*>& all = lease.All;
        CollectSubtree(this, all);
        for (GameObject* o : all) {
            o->_destroyRequested = true;
            o->_beingDestroyed = true;
        }
        Runtime& runtime = Runtime::Current();
        if (_live) {
            // Disable first (as a deactivation would), then tell everything it is going away.
            for (GameObject* o : all) {
                if (o->_activeInHierarchy) o->DeactivateComponents();
            }
            for (GameObject* o : all) {
                for (size_t i = 0; i < o->_components.size(); ++i) {
                    Component* c = o->_components[i].get();
                    runtime.GetScheduler().StopAll(c);
                    if (c->_callbacksEnabled) {
                        c->_callbacksEnabled = false;
                        runtime.OnComponentDisabled(c);
                        c->OnDisable();
                    }
                    if (c->_awoken && !c->_destroyed) {
                        c->_destroyed = true;
                        c->OnDestroy();
                    }
                    c->_destroyed = true;
                    runtime.OnComponentDisabled(c);
                }
            }
        } else {
            for (GameObject* o : all) {
                for (auto& c : o->_components) {
                    c->_destroyed = true;
                    runtime.OnComponentDisabled(c.get());
                }
            }
        }
        mine = DetachFromOwner();
    }
    mine.reset();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    if (object->_parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{}' is kept with its root",
                     object->_name);
        while (root->_parent) root = root->_parent;
    }
    Scene* persistent = Runtime::Current().PersistentScene();
    if (root->_scene == persistent) return;
    std::unique_ptr<GameObject> mine = root->DetachFromOwner();
    if (!mine) return;
    root->_scene = persistent;
    persistent->_roots.push_back(std::move(mine));
}

GameObject* GameObject::Find(std::string_view name) {
    Runtime& runtime = Runtime::Current();
    std::vector<GameObject*> stack;
    auto scenes = SceneManager::LoadedScenes();
    for (Scene* scene : scenes) {
        for (const auto& root : scene->RootObjects()) stack.push_back(root.get());
    }
    (void)runtime;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->_activeInHierarchy) continue;
        if (o->_name == name && !o->_destroyRequested) return o;
        for (const auto& child : o->_children) stack.push_back(child.get());
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (const auto& root : scene->RootObjects()) stack.push_back(root.get());
    }
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->_activeInHierarchy) continue;
        if (o->_tag == tag && !o->_destroyRequested) out.push_back(o);
        for (const auto& child : o->_children) stack.push_back(child.get());
    }
    return out;
}

void GameObject::PrewarmHierarchy() {
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->Prewarm();
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->PrewarmHierarchy();
}

}  // namespace engine
