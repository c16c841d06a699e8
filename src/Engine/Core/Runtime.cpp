/*
 * Advances the world one frame at a time: Step moves the clocks, runs starts, fixed steps,
 * updates, routines and system phases, then applies queued destructions and scene changes once no
 * component list is being walked. Components sit in one list per callback as raw pointers; leaving
 * a list writes a null over the entry, so a walk in progress keeps its indices, and the gaps close
 * at the end of the frame. Scenes are first built with their objects not yet live, then activated.
 * Code run by callbacks may add to nearly every queue here, so loops use indices, swapped-out
 * batches or Refs.
 */
#include "Engine/Core/Runtime.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace detail {
// Defined beside the scene registry; returns null for a name that is not registered.
const SceneBuilder* FindSceneBuilder(std::string_view name);
}

namespace {
// The constructor saves the earlier value and the destructor puts it back, so nested Runtimes must
// be destroyed in the reverse order of their creation.
Runtime* gCurrent = nullptr;
// Like a phone engine, one very long frame is cut short rather than simulated in full.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
}  // namespace

Runtime::Runtime() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    _previous = gCurrent;
    gCurrent = this;
    _persistent->_loaded = true;
    _persistent->_persistent = true;
    // Time and input are shared by the whole process, so each new Runtime resets them rather than
    // inheriting what an earlier one left.
    Time::Mutable() = Time::State{};
    Input::Reset();
    for (auto& list : _lists) list.reserve(1024);
}

Runtime::~Runtime() {
    // Scenes go first so components can still reach the systems while they shut down.
    for (auto& scene : _scenes) DestroyScene(scene.get());
    _scenes.clear();
    DestroyScene(_persistent.get());
    // Runs destroy requests made by the teardown callbacks above, while the systems still exist.
    ProcessDestroys();
    // Systems go in reverse list order, so one that runs later in a phase is destroyed before
    // those ahead of it.
    for (auto it = _systems.rbegin(); it != _systems.rend(); ++it) it->reset();
    _systems.clear();
    _systemsByType.clear();
    // Restored last, because teardown code may still call Runtime::Current() and must reach this
    // instance.
    gCurrent = _previous;
}

// Aborts instead of returning null, so callers can use the reference without a check.
Runtime& Runtime::Current() {
    if (!gCurrent) {
        Log::Error("No engine Runtime exists; create one before using scenes or objects");
        std::abort();
    }
    return *gCurrent;
}

bool Runtime::Exists() { return gCurrent != nullptr; }

void Runtime::AddSystem(std::type_index type, std::unique_ptr<System> system) {
    // Taken before the move empties the pointer. The system object keeps this address when the
    // vector grows or is sorted, so the map entry stays valid.
    System* raw = system.get();
    _systemsByType[type] = raw;
    // A system may be created inside a phase (a component enabled by a tween callback asks for
    // its module), so the list only grows here and is put in order at the start of a frame.
    _systems.push_back(std::move(system));
    _systemsUnsorted = true;
}

// ---- Frame ----

void Runtime::Step(float unscaledDeltaSeconds) {
    Time::State& t = Time::Mutable();
    // A hitch of 0.5 s counts as about 0.333 s and a negative value as 0. Both clocks advance by
    // the clamped value, so they can fall behind real time.
    const float dt = std::clamp(unscaledDeltaSeconds, 0.0f, kMaximumDeltaTime);
    ++t.FrameCount;
    t.UnscaledDeltaTime = dt;
    t.UnscaledTime += dt;
    // Scaling comes after the clamp. At a scale of 0 the scaled clock stands still while the
    // unscaled one goes on.
    t.DeltaTime = dt * t.TimeScale;
    t.Time += t.DeltaTime;

    if (_systemsUnsorted) {
        // The stable sort keeps systems of equal Order in the order they were added.
        std::stable_sort(_systems.begin(), _systems.end(),
                         [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
        _systemsUnsorted = false;
    }
    // Indexed because a phase may add a system and reallocate the vector; the newcomer is at the
    // end and still gets this phase.
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->FrameStart();
    MainThread::Drain();
    // Components enabled up to this point get Start before their first FixedUpdate or Update of
    // this frame.
    RunStarts();

    _fixedAccumulator += t.DeltaTime;
    // Limits catch-up work. With a fixed step of 0.02 s, 0.333 / 0.02 truncates to 16, so at most
    // 17 steps run in a frame.
    const int maxSteps = static_cast<int>(kMaximumDeltaTime / t.FixedDeltaTime) + 1;
    int steps = 0;
    // A small tolerance so that 0.02 s of accumulated float time still counts as one step.
    while (_fixedAccumulator >= t.FixedDeltaTime - 1e-6f && steps < maxSteps) {
        _fixedAccumulator -= t.FixedDeltaTime;
        t.FixedTime += t.FixedDeltaTime;
        t.InFixedStep = true;
        RunList(Component::kFixed);
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->FixedStep();
        t.InFixedStep = false;
        ++steps;
    }
    // Drops the backlog once the limit is hit. With a 0.02 s step and a time scale of 4, a
    // full-length frame adds 1.333 s, 17 steps use 0.34 s, and the remaining 0.993 s is cut to
    // 0.02 s.
    if (steps == maxSteps) _fixedAccumulator = std::min(_fixedAccumulator, t.FixedDeltaTime);
    // The tolerance above can take a step slightly early, leaving a tiny negative remainder such
    // as -5e-7.
    if (_fixedAccumulator < 0.0f) _fixedAccumulator = 0.0f;

    RunList(Component::kUpdate);
    // Routines resume between Update and LateUpdate, so LateUpdate sees what they changed.
    _scheduler.RunFramePhase();
    RunList(Component::kLate);
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->LateFrame();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->Render();
    _scheduler.RunEndOfFramePhase();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->EndOfFrame();
    // Objects condemned during the frame go before scenes change; the second call handles requests
    // made by scene callbacks, so they don't linger into the next frame.
    ProcessDestroys();
    ProcessSceneOperations();
    ProcessDestroys();
    // Compaction moves entries to new indices, so it must stay outside every list walk.
    CompactLists();
    Input::EndFrame();
}

void Runtime::StepFrames(int frames, float frameSeconds) {
    // Quit is checked between frames only: the frame that asks for it still runs to its end.
    for (int i = 0; i < frames && !_quitRequested; ++i) Step(frameSeconds);
}

void Runtime::StepSeconds(float seconds, float frameSeconds) {
    // Rounds up, so 0.05 s in frames of 0.02 s gives 3. The small subtraction keeps a quotient
    // such as 60.00001 from adding a 61st frame.
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-4f));
    StepFrames(frames, frameSeconds);
}

// Gives queued components their Start and then puts them in the callback lists. A component
// enabled by another's Start is appended to the queue and handled in this same pass.
void Runtime::RunStarts() {
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (!c) continue;
        // Cleared even when the component is skipped below, so that enabling it later can queue it
        // again.
        c->_startQueued = false;
        if (c->_destroyed || !c->_callbacksEnabled || c->_started) continue;
        // Set before the call, so a component that disables and re-enables itself inside Start
        // isn't queued for a second one.
        c->_started = true;
        c->Start();
        // Start may have disabled or destroyed its own component, which must then stay out of the
        // lists.
        if (c->_callbacksEnabled && !c->_destroyed) {
            for (int list = 0; list < Component::kListCount; ++list) {
                // Skips lists the component has dropped, and those it already joined by being
                // re-enabled during Start.
                if ((c->_dropped & (1u << list)) || c->_listIndex[list] >= 0) continue;
                c->_listIndex[list] = static_cast<int32_t>(_lists[list].size());
                _lists[list].push_back(c);
            }
        }
    }
    _pendingStart.clear();
}

namespace {

// One loop per callback: the list is walked thousands of times a step in a crowd. Components
// enabled during the walk are appended and wait for the next one; the list may move as it
// grows, so each entry is read through it.
template <void (Component::*Callback)()>
void RunEach(const std::vector<Component*>& items) {
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        // A null entry was disabled or dropped since the last compaction, possibly by a callback
        // earlier in this walk.
        if (Component* c = items[i]) (c->*Callback)();
    }
}

}  // namespace

// Chooses the callback once per walk rather than once per component.
void Runtime::RunList(int list) {
    switch (list) {
        case Component::kUpdate:
            RunEach<&Component::Update>(_lists[list]);
            break;
        case Component::kFixed:
            RunEach<&Component::FixedUpdate>(_lists[list]);
            break;
        default:
            RunEach<&Component::LateUpdate>(_lists[list]);
            break;
    }
}

// Slides the remaining entries down in their existing order and rewrites each stored index to
// match: [A, null, B] becomes [A, B], and B's index goes from 2 to 1. A stale index would make a
// later disable blank out another component's entry.
void Runtime::CompactLists() {
    for (int list = 0; list < Component::kListCount; ++list) {
        if (!_listDirty[list]) continue;
        auto& items = _lists[list];
        size_t out = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            items[i]->_listIndex[list] = static_cast<int32_t>(out);
            items[out++] = items[i];
        }
        items.resize(out);
        _listDirty[list] = false;
    }
}

// A component that hasn't started only joins the start queue, and RunStarts lists it later. One
// that has started rejoins its lists at once, at the end.
void Runtime::OnComponentEnabled(Component* c) {
    if (!c->_started) {
        if (!c->_startQueued) {
            c->_startQueued = true;
            _pendingStart.push_back(c);
        }
        return;
    }
    for (int list = 0; list < Component::kListCount; ++list) {
        if ((c->_dropped & (1u << list)) || c->_listIndex[list] >= 0) continue;
        c->_listIndex[list] = static_cast<int32_t>(_lists[list].size());
        _lists[list].push_back(c);
    }
}

// Safe to call repeatedly, since a list index of -1 means there is nothing to remove;
// ProcessDestroys relies on this.
void Runtime::OnComponentDisabled(Component* c) {
    for (int list = 0; list < Component::kListCount; ++list) {
        const int32_t index = c->_listIndex[list];
        if (index < 0) continue;
        _lists[list][static_cast<size_t>(index)] = nullptr;
        c->_listIndex[list] = -1;
        _listDirty[list] = true;
    }
    // A component that is merely disabled may stay queued, as RunStarts skips it. A destroyed one
    // must leave because the queue holds raw pointers; its entry is nulled, not erased, since
    // RunStarts may be walking the queue.
    if (c->_startQueued && c->_destroyed) {
        std::replace(_pendingStart.begin(), _pendingStart.end(), c, static_cast<Component*>(nullptr));
        c->_startQueued = false;
    }
}

// Lasting, unlike a disable: the bit set here stops both OnComponentEnabled and RunStarts from
// adding the component to this list again.
void Runtime::DropFromList(Component* c, int list) {
    c->_dropped |= static_cast<uint8_t>(1u << list);
    const int32_t index = c->_listIndex[list];
    if (index < 0) return;
    _lists[list][static_cast<size_t>(index)] = nullptr;
    c->_listIndex[list] = -1;
    _listDirty[list] = true;
}

size_t Runtime::LiveComponentCount(int list) const {
    return static_cast<size_t>(std::count_if(_lists[list].begin(), _lists[list].end(),
                                             [](const Component* c) { return c != nullptr; }));
}

void Runtime::SetApplicationPaused(bool paused) {
    _appPaused = paused;
    // Targets are gathered before any callback runs, because a callback may change the hierarchy.
    // Refs let a target that has gone by its turn be skipped.
    std::vector<Ref<Component>> targets;
    std::vector<GameObject*> stack;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (const auto& root : scene->RootObjects()) stack.push_back(root.get());
    }
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skips the whole subtree, as the children are only pushed below.
        if (!o->ActiveInHierarchy() || !o->IsLive()) continue;
        for (const auto& c : o->Components()) {
            if (c->_callbacksEnabled) targets.emplace_back(c.get());
        }
        for (const auto& child : o->Children()) stack.push_back(child.get());
    }
    for (auto& ref : targets) {
        if (Component* c = ref.Get()) c->OnApplicationPause(paused);
    }
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->ApplicationPause(paused);
}

// ---- Destruction ----

void Runtime::RequestDestroy(GameObject* object) { _pendingDestroyObjects.emplace_back(object); }

// Asking twice is harmless: ProcessDestroys skips a component that is gone or already marked
// destroyed.
void Runtime::RequestDestroy(Component* component) { _pendingDestroyComponents.emplace_back(component); }

void Runtime::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!_pendingDestroyComponents.empty() || !_pendingDestroyObjects.empty()) {
        // Takes the batch out, so requests made by callbacks land in the emptied member and are
        // picked up by the outer loop instead of changing the vector being walked.
        auto components = std::move(_pendingDestroyComponents);
        _pendingDestroyComponents.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->_destroyed) continue;
            GameObject* owner = c->GetGameObject();
            // Stopped first, so no routine of this component resumes during or after its teardown.
            _scheduler.StopAll(c);
            if (c->_callbacksEnabled) {
                c->_callbacksEnabled = false;
                OnComponentDisabled(c);
                c->OnDisable();
            }
            c->_destroyed = true;
            // OnDestroy is paired with Awake: a component that never awoke doesn't get it.
            if (c->_awoken) c->OnDestroy();
            // The earlier call ran before _destroyed was set and so left the start queue alone;
            // this one removes the component from it before the pointer goes.
            OnComponentDisabled(c);
            auto& list = owner->_components;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objects = std::move(_pendingDestroyObjects);
        _pendingDestroyObjects.clear();
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) o->DestroyNow();
        }
    }
}

// ---- Scenes ----

Scene* Runtime::CreationScene() {
    // The innermost build wins, so objects made by a nested build go to that build's target.
    if (!_buildTargets.empty() && _buildTargets.back()) return _buildTargets.back();
    if (!_activeScene) {
        // Objects made before any scene was loaded (tests, tools) land in an untitled scene.
        auto scene = std::make_unique<Scene>("Untitled");
        scene->_loaded = true;
        _activeScene = scene.get();
        _scenes.push_back(std::move(scene));
    }
    return _activeScene;
}

// A null target means wherever new objects go now, so a template built inside a scene build lands
// in that scene. Each push needs one PopBuild.
void Runtime::PushBuild(Scene* target) {
    _buildTargets.push_back(target ? target : CreationScene());
    ++_buildDepth;
}

void Runtime::PopBuild() {
    if (_buildDepth == 0) return;
    _buildTargets.pop_back();
    --_buildDepth;
    if (_buildDepth > 0 || _deferredLive.empty()) return;
    std::vector<Ref<GameObject>> deferred;
    // Swapped out because GoLive may run code that starts another build and defers more objects.
    deferred.swap(_deferredLive);
    for (auto& ref : deferred) {
        if (GameObject* object = ref.Get()) object->GoLive();
    }
}

void Runtime::DeferGoLive(GameObject* object) { _deferredLive.emplace_back(object); }

// Returns a scene that isn't loaded yet. A builder that throws a standard exception leaves
// whatever it had made so far, and an unknown name gives an empty scene.
std::unique_ptr<Scene> Runtime::BuildScene(const std::string& name) {
    const SceneBuilder* builder = detail::FindSceneBuilder(name);
    auto scene = std::make_unique<Scene>(name);
    if (!builder) return scene;
    PushBuild(scene.get());
    try {
        (*builder)(*scene);
    } catch (const std::exception& e) {
        Log::Error("Scene '{}' failed to build\n{}", name, e.what());
    }
    // Reached after a caught failure too; otherwise Building() would stay true and later objects
    // would not go live.
    PopBuild();
    for (const auto& root : scene->RootObjects()) root->PrewarmHierarchy();
    return scene;
}

std::shared_ptr<AsyncOperation> Runtime::BeginLoad(const std::string& name, LoadSceneMode mode) {
    // Checked now so that the caller gets the exception, rather than a failure surfacing at the
    // end of a frame.
    if (!detail::FindSceneBuilder(name)) {
        throw std::invalid_argument("Scene '" + name +
                                    "' couldn't be loaded because it is not in the scene list");
    }
    auto operation = std::make_shared<AsyncOperation>();
    // Only queued here; ProcessSceneOperations builds the scene when the entry reaches the front.
    _loads.push_back({name, mode, operation, nullptr});
    return operation;
}

std::shared_ptr<AsyncOperation> Runtime::BeginUnload(const std::string& name) {
    Scene* target = nullptr;
    for (const auto& scene : _scenes) {
        // Without a break the last match wins, so of two loaded scenes with the same name the
        // later one is unloaded. The persistent scene isn't in this list and can't be chosen.
        if (scene->Name() == name) target = scene.get();
    }
    if (!target) throw std::invalid_argument("Scene to unload is invalid: '" + name + "' is not loaded");
    auto operation = std::make_shared<AsyncOperation>();
    _unloads.push_back({target, operation, 1});
    return operation;
}

void Runtime::LoadSceneNow(const std::string& name) {
    if (!detail::FindSceneBuilder(name)) {
        throw std::invalid_argument("Scene '" + name + "' couldn't be loaded because it is not in the scene list");
    }
    // Bypasses the load queue. The new scene is built before ActivateScene tears down the old
    // ones, so both exist for a moment.
    PendingLoad load{name, LoadSceneMode::Single, std::make_shared<AsyncOperation>(), BuildScene(name)};
    ActivateScene(load);
}

void Runtime::ProcessSceneOperations() {
    // Loads complete in request order; one held back by its activation flag holds the rest.
    while (!_loads.empty()) {
        PendingLoad& load = _loads.front();
        if (!load.Built) {
            load.Built = BuildScene(load.Name);
            // 0.9 means built but not active. A held load keeps its built scene, so later frames
            // only check the flag again.
            load.Operation->_progress = 0.9f;
        }
        if (!load.Operation->AllowSceneActivation()) break;
        // Moved out and erased before activation, because callbacks may queue further loads and
        // reallocate the vector that load refers to.
        PendingLoad ready = std::move(load);
        _loads.erase(_loads.begin());
        ActivateScene(ready);
    }
    for (auto it = _unloads.begin(); it != _unloads.end();) {
        auto found = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == it->Target; });
        // A single-mode load has already removed the target, and ActivateScene raised
        // SceneUnloaded for it, so only the operation is completed.
        if (found == _scenes.end()) {
            it->Operation->_progress = 1.0f;
            it->Operation->_done = true;
            it->Operation->Completed.Raise();
            it = _unloads.erase(it);
            continue;
        }
        DestroyScene(found->get());
        // Keeps the scene object alive for the SceneUnloaded handlers after it has left the list.
        std::unique_ptr<Scene> gone = std::move(*found);
        _scenes.erase(found);
        // The oldest remaining scene takes over. With none left the pointer is null, and
        // CreationScene makes an untitled scene when one is needed.
        if (_activeScene == gone.get()) _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
        SceneManager::SceneUnloaded.Raise(gone.get());
        it->Operation->_progress = 1.0f;
        it->Operation->_done = true;
        it->Operation->Completed.Raise();
        it = _unloads.erase(it);
    }
}

void Runtime::ActivateScene(PendingLoad& load) {
    if (load.Mode == LoadSceneMode::Single) {
        // Detached first, so code run during teardown finds no loaded or active scene instead of
        // one half destroyed. The persistent scene is held separately and survives.
        auto old = std::move(_scenes);
        _scenes.clear();
        _activeScene = nullptr;
        for (auto& scene : old) {
            DestroyScene(scene.get());
            SceneManager::SceneUnloaded.Raise(scene.get());
        }
        // Finishes requests made during teardown before any object of the new scene goes live.
        ProcessDestroys();
    }
    Scene* scene = load.Built.get();
    scene->_loaded = true;
    _scenes.push_back(std::move(load.Built));
    // An additive scene becomes active only when there is no active scene.
    if (load.Mode == LoadSceneMode::Single || !_activeScene) _activeScene = scene;
    // Copied as Refs because going live may add, move or destroy roots.
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : scene->_roots) roots.emplace_back(root.get());
    for (auto& ref : roots) {
        if (GameObject* root = ref.Get()) root->GoLive();
    }
    load.Operation->_progress = 1.0f;
    // Set before the events, so handlers see a finished operation; by then the scene's roots have
    // gone live.
    load.Operation->_done = true;
    load.Operation->Completed.Raise();
    SceneManager::SceneLoaded.Raise(scene, load.Mode);
}

void Runtime::DestroyScene(Scene* scene) {
    // Destroy roots one by one; a root's OnDestroy may not remove its siblings.
    while (!scene->_roots.empty()) {
        GameObject* root = scene->_roots.back().get();
        root->DestroyNow();
        // DestroyNow may already have taken the root off the list. Popping without this comparison
        // could discard a sibling that hasn't been through DestroyNow.
        if (!scene->_roots.empty() && scene->_roots.back().get() == root) scene->_roots.pop_back();
    }
    scene->_loaded = false;
}

}  // namespace engine
