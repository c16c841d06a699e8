// What every mini-game's test field starts from: an empty in-memory save store, a scene of
// its own, and a DataManager whose catalog holds one skin of a bare character template.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CharacterAnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "MyLib/SoundManager/SoundManager.h"

/// Opens the field: the save store, the scene named sceneName, and skin 1 of skinTemplate.
inline void OpenMiniGameField(const std::string& sceneName, const std::string& skinTemplate) {
    engine::SaveStore::OpenInMemory();
    engine::Templates::Register(skinTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::Animator>()->SetController(engine::CharacterAnimatorController::Shared());
        root.AddComponent<CharacterAnimController>();
    });
    engine::SceneManager::RegisterScene(sceneName, [](engine::Scene&) {});
    engine::SceneManager::LoadScene(sceneName);

    std::vector<SkinInfo> skins;
    skins.emplace_back(1, "Skin", skinTemplate, 0, true);
    auto* dataObject = engine::GameObject::Create("DataManager");
    dataObject->SetActive(false);
    dataObject->AddComponent<DataManager>()->SetSkinInfoSO(std::make_shared<SkinInfoSO>(std::move(skins)));
    dataObject->SetActive(true);
}

/// What every game's field records while a test runs: the sounds asked for and stopped, the
/// characters eliminated, and the wins and losses. A fixture derives from it next to
/// ::testing::Test; it listens from construction to destruction.
class MiniGameEventLog {
public:
    MiniGameEventLog() {
        SoundManager::PlayAudio.Subscribe(this, [this](SoundType type) { sounds.push_back(type); });
        SoundManager::StopAudio.Subscribe(this, [this](SoundType type) { stopped.push_back(type); });
        MiniGame::EventManager::OnGameWin.Subscribe(this, [this] { ++wins; });
        MiniGame::EventManager::OnGameLose.Subscribe(this, [this] { ++loses; });
        MiniGame::EventManager::OnPlayerEliminate.Subscribe(
            this, [this](PlayerBase* c) { eliminated.push_back(c); });
    }
    ~MiniGameEventLog() {
        SoundManager::PlayAudio.Unsubscribe(this);
        SoundManager::StopAudio.Unsubscribe(this);
        MiniGame::EventManager::OnGameWin.Unsubscribe(this);
        MiniGame::EventManager::OnGameLose.Unsubscribe(this);
        MiniGame::EventManager::OnPlayerEliminate.Unsubscribe(this);
    }
    MiniGameEventLog(const MiniGameEventLog&) = delete;
    MiniGameEventLog& operator=(const MiniGameEventLog&) = delete;

protected:
    std::vector<SoundType> sounds;
    std::vector<SoundType> stopped;
    std::vector<PlayerBase*> eliminated;
    int wins = 0;
    int loses = 0;
};
