// A small stand-in mini-game for tests: a template whose root carries a controller that
// counts its hooks, registered under a name, and a catalog that points at it.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/SO/MiniGameContainerSO.h"

#include <memory>
#include <string>

class TestMiniGameController : public MiniGameController {
public:
    int UpdateCalls = 0;
    int TimeupCalls = 0;
    bool LoseOnTimeup = true;

    void Configure(float gameTime, bool perSecond, bool autoStart) {
        SetGameTime(gameTime);
        SetUpdateTimePerSecond(perSecond);
        SetAutoStart(autoStart);
    }

protected:
    void OnUpdate() override { ++UpdateCalls; }
    void Timeup() override {
        ++TimeupCalls;
        if (LoseOnTimeup) MiniGameController::Timeup();
    }
};

/// Registers "TestGame_<MODE>" templates for every mode and returns a catalog of them.
inline std::shared_ptr<MiniGameContainerSO> MakeTestCatalog(float gameTime = 60.0f) {
    std::vector<MiniGameInfo> infos;
    for (MiniGameMode mode : kAllMiniGameModes) {
        const std::string name = std::string("TestGame_") + ToString(mode);
        engine::Templates::Register(name, [gameTime](engine::GameObject& root) {
            root.AddComponent<TestMiniGameController>()->Configure(gameTime, true, false);
        });
        infos.emplace_back(mode, ToString(mode), "", name);
    }
    return std::make_shared<MiniGameContainerSO>(std::move(infos));
}
