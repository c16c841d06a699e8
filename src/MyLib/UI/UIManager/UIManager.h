// The scene's registry of panels by type: every UIPanelBase below the manager, inactive ones
// included, keyed by its full type name ("MiniGame.GreenLightRedLight.PanelControl"), so a
// screen asks for Show<PanelWin>() without holding a reference to it.
#pragma once

#include "Engine/Core/Log.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"
#include "MyLib/Util/Singleton.h"

#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

/// The registry logic, shared by UIManager and the mini-game scene's own twin.
class PanelRegistry {
public:
    /// hideWarning follows the type name when Hide<T> finds nothing registered.
    explicit PanelRegistry(std::string hideWarning = " not register") : _hideWarning(std::move(hideWarning)) {}

    /// A type's full name with "." between namespaces, as the registry keys it.
    static std::string KeyOf(const std::type_info& type);

    /// Collects every panel below root (inactive included); the first of each type wins.
    void Collect(engine::GameObject* root);

    template <typename T>
    void Show(UIPanelBase::Callback callBack = {}) {
        if (UIPanelBase* panel = Find(KeyFor<T>())) panel->Show(std::move(callBack));
    }
    template <typename T>
    void Hide(UIPanelBase::Callback callBack = {}) {
        if (UIPanelBase* panel = Find(KeyFor<T>(), _hideWarning)) panel->Hide(std::move(callBack));
    }
    /// The registered panel, or null (with a warning) when none is.
    template <typename T>
    T* Get() const {
        return dynamic_cast<T*>(Find(KeyFor<T>()));
    }
    /// KeyOf(typeid(T)), worked out once: panels are looked up every frame.
    template <typename T>
    static const std::string& KeyFor() {
        static const std::string key = KeyOf(typeid(T));
        return key;
    }
    const std::vector<engine::Ref<UIPanelBase>>& Panels() const { return _panels; }

private:
    /// The live panel under key, or null after logging the key followed by warning.
    UIPanelBase* Find(const std::string& key, const std::string& warning = " not register") const;

    std::string _hideWarning;
    std::vector<engine::Ref<UIPanelBase>> _panels;
    std::unordered_map<std::string, engine::Ref<UIPanelBase>> _mapper;
};

/// A scene object that registers every panel below it when it awakens; T is the manager
/// class (one instance reachable per class), hideWarning what follows the type name when
/// Hide<P> finds nothing.
template <typename T>
class PanelManager : public Singleton<T> {
public:
    template <typename P>
    void Show(UIPanelBase::Callback callBack = {}) { _registry.template Show<P>(std::move(callBack)); }
    template <typename P>
    void Hide(UIPanelBase::Callback callBack = {}) { _registry.template Hide<P>(std::move(callBack)); }
    /// The registered panel of class P; null (with a warning) when none was registered.
    template <typename P>
    P* Get() const { return _registry.template Get<P>(); }
    const std::vector<engine::Ref<UIPanelBase>>& Panels() const { return _registry.Panels(); }

protected:
    explicit PanelManager(std::string hideWarning = " not register") : _registry(std::move(hideWarning)) {}
    void OnAwake() override { _registry.Collect(this->GetGameObject()); }

private:
    PanelRegistry _registry;
};

class UIManager : public PanelManager<UIManager> {};
