// The one scene loader of the app: loads and unloads the three scenes by SceneEnum,
// optionally behind a black fade, and logs every failure instead of throwing.
// Lives on the persistent GlobalObject, so its routines survive the loads they wait for.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Scene.h"
#include "MyLib/SO/SceneContainerSO.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>

class LoadSceneManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    void LoadSceneAsync(SceneEnum scene, engine::LoadSceneMode mode);
    /// Returns the operation, or null when the load could not start (logged).
    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(SceneEnum scene, bool allowSceneActivation,
                                                           engine::LoadSceneMode mode);
    void LoadSceneAsync(SceneEnum scene, Callback callback, engine::LoadSceneMode mode);
    void LoadSceneAndUnloadPrevSceneAsync(SceneEnum scene, engine::LoadSceneMode mode);
    /// Loads in single mode behind a fade to black and back.
    void LoadSceneFade(SceneEnum scene);
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(SceneEnum scene, engine::UnloadSceneOptions options);
    void UnloadSceneAsync(SceneEnum scene, Callback callback, engine::UnloadSceneOptions options);

    SceneEnum PrevLoadedScene() const { return _prevLoadedScene; }

    // Editor fields.
    void SetSceneContainer(std::shared_ptr<SceneContainerSO> container) { _sceneContainerSO = std::move(container); }
    void SetBlackTransparent(const glm::vec4& colour) { _blackTransparent = colour; }
    /// The overlay: its object is shown while a fade runs, and the colour is applied to it each frame.
    void SetOverlay(engine::GameObject* overlayRoot, std::function<void(const glm::vec4&)> applyColour);

    const glm::vec4& OverlayColour() const { return _blackColour; }
    bool OverlayActive() const { return _overlayActive; }

    static constexpr float kFadeSeconds = 0.2f;

protected:
    void Awake() override;

private:
    void ActiveEnviroment(bool isActive);
    void SetBlackColour(const glm::vec4& colour);
    engine::Routine IE_AsyncOperationCallback(std::shared_ptr<engine::AsyncOperation> operation, Callback callback);
    engine::Routine IE_LoadSceneFade(std::shared_ptr<engine::AsyncOperation> operation);
    engine::Routine IE_FadeColour(glm::vec4 from, glm::vec4 to, float seconds);
    std::shared_ptr<engine::AsyncOperation> StartLoad(SceneEnum scene, engine::LoadSceneMode mode);

    std::shared_ptr<SceneContainerSO> _sceneContainerSO;
    engine::Ref<engine::GameObject> _overlay;
    std::function<void(const glm::vec4&)> _applyColour;
    glm::vec4 _blackTransparent{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 _blackColour{0.0f, 0.0f, 0.0f, 0.0f};
    bool _overlayActive = false;
    SceneEnum _prevLoadedScene = SceneEnum::LOADING;
};

