/*
 * Keeps the process-wide tables of scene and template builders and forwards scene requests to the
 * current Runtime, which owns the loaded scenes. Registering stores only a builder; nothing is
 * made until a load or Instantiate runs it. Instantiate brackets its builder with the Runtime's
 * build stack, so the new hierarchy goes live as a whole after it is complete.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <map>
#include <stdexcept>

namespace engine {
namespace {

// Registries are process-wide: content registers its scenes and templates once, and every
// Runtime (each test makes its own) builds from them.
std::map<std::string, SceneBuilder, std::less<>>& SceneRegistry() {
    // A local static is made on first use, so registration works even from static initialisers in
    // other source files.
    static std::map<std::string, SceneBuilder, std::less<>> registry;
    return registry;
}
std::map<std::string, TemplateBuilder, std::less<>>& TemplateRegistry() {
    static std::map<std::string, TemplateBuilder, std::less<>> registry;
    return registry;
}

}  // namespace

namespace detail {
// The pointer stays valid while other names are registered, since map nodes don't move. The
// transparent comparator allows lookup without making a string.
const SceneBuilder* FindSceneBuilder(std::string_view name) {
    auto it = SceneRegistry().find(name);
    return it == SceneRegistry().end() ? nullptr : &it->second;
}
}  // namespace detail

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : _roots) {
        if (root->Name() == name) return root.get();
    }
    return nullptr;
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    SceneRegistry()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return SceneRegistry().count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Runtime::Current().BeginLoad(std::string(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name, UnloadSceneOptions) {
    return Runtime::Current().BeginUnload(std::string(name));
}

void SceneManager::LoadScene(std::string_view name) { Runtime::Current().LoadSceneNow(std::string(name)); }

Scene* SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }

// Searches loaded scenes only, not the persistent one; the first match wins.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : Runtime::Current().Scenes()) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    Runtime& runtime = Runtime::Current();
    for (const auto& scene : runtime.Scenes()) out.push_back(scene.get());
    // The persistent scene is always last, so the result is never empty.
    out.push_back(runtime.PersistentScene());
    return out;
}

void Templates::Register(std::string name, TemplateBuilder builder) {
    TemplateRegistry()[std::move(name)] = std::move(builder);
}

bool Templates::Exists(std::string_view name) { return TemplateRegistry().count(name) > 0; }

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : TemplateRegistry()) names.push_back(name);
    return names;
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
    auto it = TemplateRegistry().find(name);
    if (it == TemplateRegistry().end()) {
        Log::Error("Instantiate failed: no template named '{}'", name);
        return nullptr;
    }
    Runtime& runtime = Runtime::Current();
    GameObject* root = nullptr;
    runtime.PushBuild(nullptr);
    try {
        root = GameObject::Create(std::string(name), parent);
        // If this throws a standard exception, the partly built root is kept and returned; null is
        // returned only when no root was made.
        it->second(*root);
    } catch (const std::exception& e) {
        Log::Error("Template '{}' failed to build\n{}", name, e.what());
    }
    runtime.PopBuild();
    if (!root) return nullptr;
    root->PrewarmHierarchy();
    // A child follows its parent's state, a root that of its scene.
    const bool parentLive = parent ? parent->IsLive() : (root->GetScene() && root->GetScene()->IsLoaded());
    // Inside an outer build the root stays dormant, to go live along with what that build is
    // making.
    if (parentLive && !runtime.Building()) root->GoLive();
    return root;
}

}  // namespace engine
