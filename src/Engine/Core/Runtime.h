// The running world: loaded scenes, the frame lists of components, the scheduler, and the
// engine modules (physics, tweens, audio, rendering) plugged in as systems. One Runtime
// exists at a time; tests make their own and step it.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Scheduler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;

/// An engine module driven by the frame loop. Override the phases it needs.
class System {
public:
    virtual ~System() = default;
    /// Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void FrameStart() {}
    /// After every component's FixedUpdate of one step (the physics step goes here).
    virtual void FixedStep() {}
    /// After LateUpdate (tweens go here).
    virtual void LateFrame() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    /// The app lost or regained focus.
    virtual void ApplicationPause(bool /*paused*/) {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    /// Runs one frame in which unscaled time advances by the given seconds.
    void Step(float unscaledDeltaSeconds);
    /// Runs frames of the given length until the simulated seconds have passed.
    void StepSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);
    void StepFrames(int frames, float frameSeconds = 1.0f / 60.0f);

    Scheduler& GetScheduler() { return _scheduler; }

    /// The system of type T, created on first use.
    template <typename T>
    T& GetSystem() {
        auto it = _systemsByType.find(std::type_index(typeid(T)));
        if (it != _systemsByType.end()) return static_cast<T&>(*it->second);
        auto system = std::make_unique<T>();
        T& ref = *system;
        AddSystem(std::type_index(typeid(T)), std::move(system));
        return ref;
    }
    template <typename T>
    T* FindSystem() {
        auto it = _systemsByType.find(std::type_index(typeid(T)));
        return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Raises the app pause callbacks (window minimised, focus lost) on every live component.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _appPaused; }
    /// Asks the main loop to end after this frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // ---- Scenes (SceneManager's state) ----
    Scene* ActiveScene() const { return _activeScene; }
    Scene* PersistentScene() const { return _persistent.get(); }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }
    /// Where new root objects go: the scene being built, else the active scene.
    Scene* CreationScene();
    std::shared_ptr<AsyncOperation> BeginLoad(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> BeginUnload(const std::string& name);
    void LoadSceneNow(const std::string& name);
    /// True while a template or scene build runs (objects made now are not yet live).
    bool Building() const { return _buildDepth > 0; }
    /// A scene load or unload has started and not finished yet.
    bool SceneChangePending() const { return !_loads.empty() || !_unloads.empty(); }
    void PushBuild(Scene* target);
    void PopBuild();
    /// An object a build made under a live parent of another scene (one kept across loads):
    /// it goes live when the outermost build ends, as the built scene's own objects do when
    /// it activates.
    void DeferGoLive(GameObject* object);

    // ---- Used by GameObject and Component ----
    void OnComponentEnabled(Component* c);
    void OnComponentDisabled(Component* c);
    void RequestDestroy(GameObject* object);
    void RequestDestroy(Component* component);
    void DropFromList(Component* c, int list);
    size_t LiveComponentCount(int list) const;

private:
    struct PendingLoad {
        std::string Name;
        LoadSceneMode Mode;
        std::shared_ptr<AsyncOperation> Operation;
        std::unique_ptr<Scene> Built;
    };
    struct PendingUnload {
        Scene* Target;
        std::shared_ptr<AsyncOperation> Operation;
        int FramesLeft;
    };

    void AddSystem(std::type_index type, std::unique_ptr<System> system);
    void RunStarts();
    void RunList(int list);
    void CompactLists();
    void ProcessDestroys();
    void ProcessSceneOperations();
    void ActivateScene(PendingLoad& load);
    void DestroyScene(Scene* scene);
    std::unique_ptr<Scene> BuildScene(const std::string& name);

    Scheduler _scheduler;
    std::vector<std::unique_ptr<System>> _systems;
    std::unordered_map<std::type_index, System*> _systemsByType;
    bool _systemsUnsorted = false;

    std::vector<Component*> _lists[3];
    bool _listDirty[3] = {false, false, false};
    std::vector<Component*> _pendingStart;
    std::vector<Ref<GameObject>> _pendingDestroyObjects;
    std::vector<Ref<Component>> _pendingDestroyComponents;

    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    std::vector<Scene*> _buildTargets;
    int _buildDepth = 0;
    std::vector<Ref<GameObject>> _deferredLive;
    std::vector<PendingLoad> _loads;
    std::vector<PendingUnload> _unloads;

    float _fixedAccumulator = 0.0f;
    bool _appPaused = false;
    bool _quitRequested = false;
    Runtime* _previous = nullptr;
};

}  // namespace engine
