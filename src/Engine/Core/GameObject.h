// A named node of the scene: tag, layer, active flag, children, and its components
// (a Transform first). Created in the active scene, under a parent, or inside a template
// or scene build; destroyed at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/Core/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Scene;
class Runtime;

namespace detail {
/// The component as a T, or null. A final T is matched on the exact type, which costs a
/// fraction of a dynamic_cast walking the class tree for every component of every object.
template <typename T, typename C>
T* ComponentAs(C* c) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
}  // namespace detail

/// A hierarchy's lists, in kept blocks: every object has them, so a build would otherwise
/// pay a heap allocation and regrowths for each object.
using ComponentList =
    std::vector<std::unique_ptr<Component>, detail::BlockAllocator<std::unique_ptr<Component>>>;
using ObjectList =
    std::vector<std::unique_ptr<GameObject>, detail::BlockAllocator<std::unique_ptr<GameObject>>>;

class GameObject final : public Object {
public:
    /// Creates an object under the parent, or at the root of the scene being built (or the
    /// active scene) when there is none.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    /// Live objects belong to a running scene; objects of a build in progress are not yet live.
    bool IsLive() const { return _live; }
    bool IsDestroyRequested() const { return _destroyRequested; }
    /// Its destruction is under way: its components are being disabled and destroyed now.
    bool IsBeingDestroyed() const { return _beingDestroyed; }

    Transform& GetTransform() const { return *_transform; }
    GameObject* Parent() const { return _parent; }
    const ObjectList& Children() const { return _children; }
    GameObject* FindChild(std::string_view path) const;
    Scene* GetScene() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const ComponentList& Components() const { return _components; }
    /// Component::Prewarm on every component of this object and below it, inactive included.
    void PrewarmHierarchy();

    /// Destroys the object (and its children) at the end of the frame.
    static void Destroy(GameObject* object);
    /// Destroys the object after the given scaled seconds.
    static void Destroy(GameObject* object, float delaySeconds);
    /// Removes one component at the end of the frame.
    static void Destroy(Component* component);
    /// Moves a root object into the persistent scene that survives single-mode loads.
    static void DontDestroyOnLoad(GameObject* object);
    /// The first active object with the name, in any loaded scene.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // ---- Used by the runtime, scenes and templates ----
    void ReparentInternal(GameObject* newParent, int index = -1);
    void GoLive();  // awakens the hierarchy of a finished build
    void DestroyNow();

private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class Runtime;

    GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    void MarkLive(Scene* scene);
    std::unique_ptr<GameObject> DetachFromOwner();

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components) {
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        }
        for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _live = false;
    bool _destroyRequested = false;
    bool _beingDestroyed = false;
    // How many waking passes under way still hold this object in their lists.
    uint8_t _wakePending = 0;
    Scene* _scene = nullptr;  // set on root objects; children ask their root
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    ComponentList _components;
    ObjectList _children;
};

}  // namespace engine
