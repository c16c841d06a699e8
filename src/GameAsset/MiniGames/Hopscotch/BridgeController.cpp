/*
 * Runs the bridge from the first tap to the start of play. SetupBridge launches one coroutine that
 * waits, draws and lights each step's panels, waits out the preview and then starts the running
 * game. The highlight methods pass their calls on to every step, and ShowGlassBreakFX serves the
 * panels as they shatter.
 */
#include "GameAsset/MiniGames/Hopscotch/BridgeController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"

namespace MiniGame::Hopscotch {

void BridgeController::SetGlassBreakFX(engine::ParticleSystem* fx) {
    _glassBreakFX = fx;
}

void BridgeController::OnEnable() {
    MiniGame::EventManager::OnGameLose.Subscribe(this, [this] { DisableAllHighLights(); });
}

void BridgeController::OnDisable() {
    MiniGame::EventManager::OnGameLose.Unsubscribe(this);
}

void BridgeController::SetupBridge() {
    // A second tap during the preview would draw the weak panels again under the lit path.
    if (_setupStarted) return;
    // Nothing in this class clears the flag, so a bridge component is set up once in its life.
    _setupStarted = true;
    StartCoroutine(IE_SetupBridge());
}

engine::Routine BridgeController::IE_SetupBridge() {
    co_await engine::WaitForSeconds(kSetupDelay);
    for (size_t i = 0; i < _steps.size(); ++i) {
        Glass* left = _steps[i].LeftGlass.Get();
        Glass* right = _steps[i].RightGlass.Get();
        // Drawn before the panels are checked, so a step with a missing panel still uses up one
        // random number. A draw of 0.3 makes the left panel weak, 0.7 the right.
        const bool leftWeak = engine::Random::Value() < kLeftWeakChance;
        if (!left || !right) {
            engine::Log::Error("BridgeController '{}': step {} lacks its {} panel", GetGameObject()->Name(),
                               i, left ? "right" : "left");
            continue;
        }
        Glass* weak = leftWeak ? left : right;
        Glass* safe = leftWeak ? right : left;
        weak->Setup(true);
        safe->Setup(false);
        // The light's time equals the wait below: after a tap at 0 s the panels are drawn at 1 s,
        // and the lights end and play starts at about 4 s.
        safe->ShowHighLight(kPreviewTime);
    }
    // True from the start of the preview, before the game has started; steps skipped for a missing
    // panel do not hold it back.
    _isSetUp = true;
    co_await engine::WaitForSeconds(kPreviewTime);
    if (MiniGameController* game = RunningGame::Of(this)) {
        game->StartGame();
    } else {
        engine::Log::Error("BridgeController '{}': the bridge is set up but no game is running to start",
                           GetGameObject()->Name());
    }
}

void BridgeController::HighLightPath() {
    for (const BridgeStep& step : _steps) step.ShowHighLight();
}

void BridgeController::DisableAllHighLights() {
    for (const BridgeStep& step : _steps) step.DisableHighLight();
}

void BridgeController::ShowGlassBreakFX(const glm::vec3& position) {
    engine::ParticleSystem* fx = _glassBreakFX.Get();
    if (!fx) return;
    // One effect object serves all panels, so it has to be moved before it plays.
    fx->GetTransform().SetPosition(position);
    fx->Play();
}

}  // namespace MiniGame::Hopscotch
