/*
 * Starts scene loads and unloads by looking up the scene's name in the table, and turns exceptions
 * into log lines. The loading overloads share StartLoad and differ in what they do with the
 * operation: drop it, return it, or wait on it in a coroutine. LoadSceneFade holds the new scene
 * back until the overlay is opaque, then lets it activate and fades out again.
 */
#include "MyLib/Util/LoadSceneManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <algorithm>

#include <stdexcept>

void LoadSceneManager::Awake() {
    // Only the alpha is forced to zero, so the fade keeps the configured tint. A colour set after
    // Awake keeps its own alpha.
    _blackTransparent.a = 0.0f;
    ActiveEnviroment(false);
}

void LoadSceneManager::SetOverlay(engine::GameObject* overlayRoot, std::function<void(const glm::vec4&)> applyColour) {
    _overlay = overlayRoot;
    _applyColour = std::move(applyColour);
    // Applies the current state to the new overlay, so one assigned in the middle of a fade shows
    // at once.
    ActiveEnviroment(_overlayActive);
}

std::shared_ptr<engine::AsyncOperation> LoadSceneManager::StartLoad(SceneEnum scene, engine::LoadSceneMode mode) {
    // Thrown for the callers to catch: each of them runs StartLoad inside its try block and logs
    // the message.
    if (!_sceneContainerSO) throw std::logic_error("LoadSceneManager has no scene table");
    return engine::SceneManager::LoadSceneAsync(_sceneContainerSO->GetSceneName(scene), mode);
}

void LoadSceneManager::LoadSceneAsync(SceneEnum scene, engine::LoadSceneMode mode) {
    // Recorded before the load starts, so it names the last scene requested, even if that load
    // fails.
    _prevLoadedScene = scene;
    try {
        StartLoad(scene, mode);
    } catch (const std::exception& e) {
        engine::Log::Error("Load scene failed with error\n{}", e.what());
    }
}

std::shared_ptr<engine::AsyncOperation> LoadSceneManager::LoadSceneAsync(SceneEnum scene, bool allowSceneActivation,
                                                                         engine::LoadSceneMode mode) {
    _prevLoadedScene = scene;
    try {
        auto operation = StartLoad(scene, mode);
        // With false the operation is held before activation, and the caller must allow it later
        // or the scene never appears.
        operation->SetAllowSceneActivation(allowSceneActivation);
        return operation;
    } catch (const std::exception& e) {
        engine::Log::Error("Load scene failed with error\n{}", e.what());
        return nullptr;
    }
}

void LoadSceneManager::LoadSceneAsync(SceneEnum scene, Callback callback, engine::LoadSceneMode mode) {
    _prevLoadedScene = scene;
    try {
        auto operation = StartLoad(scene, mode);
        StartCoroutine(IE_AsyncOperationCallback(operation, std::move(callback)));
    } catch (const std::exception& e) {
        engine::Log::Error("Load scene failed with error\n{}", e.what());
    }
}

void LoadSceneManager::LoadSceneAndUnloadPrevSceneAsync(SceneEnum scene, engine::LoadSceneMode mode) {
    try {
        // The unload must come first, because LoadSceneAsync overwrites _prevLoadedScene with the
        // new scene. A failed unload is logged inside the call and does not stop the load.
        UnloadSceneAsync(_prevLoadedScene, engine::UnloadSceneOptions::None);
        LoadSceneAsync(scene, true, mode);
    } catch (const std::exception& e) {
        engine::Log::Error("Action failed with error\n{}", e.what());
    }
}

void LoadSceneManager::LoadSceneFade(SceneEnum scene) {
    // Activation is held back here and released by IE_LoadSceneFade once the screen is black.
    auto operation = LoadSceneAsync(scene, false, engine::LoadSceneMode::Single);
    // Without a started load there is nothing to fade into; the failure is already logged.
    if (!operation) return;
    StartCoroutine(IE_LoadSceneFade(operation));
}

std::shared_ptr<engine::AsyncOperation> LoadSceneManager::UnloadSceneAsync(SceneEnum scene,
                                                                           engine::UnloadSceneOptions options) {
    try {
        if (!_sceneContainerSO) throw std::logic_error("LoadSceneManager has no scene table");
        return engine::SceneManager::UnloadSceneAsync(_sceneContainerSO->GetSceneName(scene), options);
    } catch (const std::exception& e) {
        engine::Log::Error("Unload scene failed with error\n{}", e.what());
        return nullptr;
    }
}

void LoadSceneManager::UnloadSceneAsync(SceneEnum scene, Callback callback, engine::UnloadSceneOptions options) {
    try {
        if (!_sceneContainerSO) throw std::logic_error("LoadSceneManager has no scene table");
        auto operation = engine::SceneManager::UnloadSceneAsync(_sceneContainerSO->GetSceneName(scene), options);
        StartCoroutine(IE_AsyncOperationCallback(operation, std::move(callback)));
    } catch (const std::exception& e) {
        engine::Log::Error("Unload scene failed with error\n{}", e.what());
    }
}

void LoadSceneManager::ActiveEnviroment(bool isActive) {
    // The flag is kept even with no overlay, so SetOverlay can catch up later.
    _overlayActive = isActive;
    if (auto* overlay = _overlay.Get()) overlay->SetActive(isActive);
}

void LoadSceneManager::SetBlackColour(const glm::vec4& colour) {
    // Stored even when no colour function is set, so OverlayColour still follows the fade.
    _blackColour = colour;
    if (_applyColour) _applyColour(colour);
}

engine::Routine LoadSceneManager::IE_AsyncOperationCallback(std::shared_ptr<engine::AsyncOperation> operation,
                                                            Callback callback) {
    while (!operation->IsDone()) co_await engine::NextFrame();
    // Runs after the operation reports done, at the earliest in the coroutine's first step.
    if (callback) callback();
}

engine::Routine LoadSceneManager::IE_FadeColour(glm::vec4 from, glm::vec4 to, float seconds) {
    // The same out-quad ease the tween library uses by default, on scaled time.
    float elapsed = 0.0f;
    SetBlackColour(from);
    while (elapsed < seconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        // The clamp stops a long last frame from overshooting: 0.25 s elapsed of 0.2 s gives 1,
        // and the fade ends exactly on its target.
        const float t = std::min(1.0f, elapsed / seconds);
        // Fast at first, then slowing: halfway, t = 0.5 gives 0.75, so a fade from alpha 0 to 1 is
        // already at 0.75 after 0.1 of 0.2 s.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        SetBlackColour(from + (to - from) * eased);
    }
}

engine::Routine LoadSceneManager::IE_LoadSceneFade(std::shared_ptr<engine::AsyncOperation> operation) {
    ActiveEnviroment(true);
    co_await IE_FadeColour(_blackTransparent, glm::vec4(0, 0, 0, 1), kFadeSeconds);
    // Allowed only after the fade in has finished, so the scene switch happens behind an opaque
    // overlay. The wait that follows would not end without it.
    operation->SetAllowSceneActivation(true);
    while (!operation->IsDone()) co_await engine::NextFrame();
    co_await IE_FadeColour(glm::vec4(0, 0, 0, 1), _blackTransparent, kFadeSeconds);
    // Comes after the fade out, since hiding the overlay earlier would cut the fade short.
    ActiveEnviroment(false);
}

