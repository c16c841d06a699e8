// Scenes: named, registered with a builder, loaded asynchronously (single or additive),
// unloaded, and the persistent scene that keeps objects across single-mode loads.
// Templates (prefabs) are named builders that Instantiate turns into a live hierarchy.
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode : int32_t { Single = 0, Additive = 1 };
enum class UnloadSceneOptions : int32_t { None = 0, UnloadAllEmbeddedSceneObjects = 1 };

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    const ObjectList& RootObjects() const { return _roots; }
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class Runtime;
    std::string _name;
    bool _loaded = false;
    bool _persistent = false;
    ObjectList _roots;
};

/// Progress of a scene load or unload, polled once a frame by whoever waits for it.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    /// Raised once, when the operation is done.
    Event<> Completed;

private:
    friend class Runtime;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
};

using SceneBuilder = std::function<void(Scene&)>;
using TemplateBuilder = std::function<void(GameObject& root)>;

class SceneManager {
public:
    /// Registers (or replaces) the builder of a scene; scenes are built anew on each load.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    /// Starts a load. Throws std::invalid_argument when no scene of that name is registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts an unload. Throws std::invalid_argument when the scene is not loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name,
                                                            UnloadSceneOptions options = UnloadSceneOptions::None);
    /// Opens a scene at once, replacing all others (the launch scene).
    static void LoadScene(std::string_view name);
    static Scene* GetActiveScene();
    static Scene* GetSceneByName(std::string_view name);
    static std::vector<Scene*> LoadedScenes();

    static inline Event<Scene*, LoadSceneMode> SceneLoaded;
    static inline Event<Scene*> SceneUnloaded;
};

class Templates {
public:
    static void Register(std::string name, TemplateBuilder builder);
    static bool Exists(std::string_view name);
    /// Builds the template under the parent (or at the scene root) and awakens it.
    /// Returns null, with a logged error, when the template is unknown.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
    static std::vector<std::string> Names();
};

}  // namespace engine
