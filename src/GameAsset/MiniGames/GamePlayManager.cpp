#include "GameAsset/MiniGames/GamePlayManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/Util/GameServices.h"
#include "MyLib/Util/LoadSceneManager.h"

#include <algorithm>

void GamePlayManager::OnAwake() {
    const bool started = Instantiate();
    _pendingGames.clear();
    GameManager* gameManager = GameManager::Instance();
    const MiniGameContainerSO* catalog = gameManager ? gameManager->Catalog() : nullptr;
    if (catalog) {
        for (const auto& info : catalog->MiniGamesInfo()) _pendingGames.push_back(info.GameMode());
    }
    const MiniGameInfo* selected = gameManager ? gameManager->GetMiniGameInfo() : nullptr;
    if (selected && selected->HasMode()) std::erase(_pendingGames, selected->GameMode());
    GameServices::ShowBackfillBanner(false);
    // A chosen game that cannot be built gives way to the next playable one of the visit,
    // as a continue would, instead of leaving an empty scene.
    if (!started && selected) StartGameRandom();
}

void GamePlayManager::OnEnable() {
    MiniGame::EventManager::OnGameOver.Subscribe(this, [this] { _isShowRateCall = true; });
}

void GamePlayManager::OnDisable() { MiniGame::EventManager::OnGameOver.Unsubscribe(this); }

void GamePlayManager::OnDestroy() {
    if (_isShowRateCall) return;
    GameServices::RatingCheck();
}

bool GamePlayManager::Instantiate() {
    if (MiniGameController* previous = _gameController.Get()) {
        // Deactivate first so the old game's handlers unsubscribe in this very frame.
        previous->GetGameObject()->SetActive(false);
        engine::GameObject::Destroy(previous->GetGameObject());
    }
    _gameController.Reset();

    GameManager* gameManager = GameManager::Instance();
    const MiniGameInfo* info = gameManager ? gameManager->GetMiniGameInfo() : nullptr;
    if (!info) {
        engine::Log::Error("GamePlayManager: no mini-game is selected; nothing to instantiate");
        return false;
    }
    engine::GameObject* root = engine::Templates::Instantiate(info->GamePrefab());
    if (!root) {
        engine::Log::Error("GamePlayManager: the template '{}' of {} could not be instantiated", info->GamePrefab(),
                           ToString(info->GameMode()));
        return false;
    }
    MiniGameController* controller = root->GetComponent<MiniGameController>();
    if (!controller) {
        engine::Log::Error("GamePlayManager: the template '{}' has no MiniGameController on its root",
                           info->GamePrefab());
        engine::GameObject::Destroy(root);
        return false;
    }
    _gameController = controller;
    // Only a game that really started makes the ended one's rating count stale; a template
    // that failed leaves it, so going home from there does not count the same end twice.
    _isShowRateCall = false;
    return true;
}

void GamePlayManager::InitiateGame() { Instantiate(); }

const MiniGameInfo* GamePlayManager::ChooseNextGame() {
    if (_pendingGames.empty()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(_pendingGames.size()));
    const MiniGameMode next = _pendingGames[static_cast<size_t>(index)];
    _pendingGames.erase(_pendingGames.begin() + index);
    GameManager* gameManager = GameManager::Instance();
    return gameManager ? gameManager->SelectGame(next) : nullptr;
}

bool GamePlayManager::StartGameRandom() {
    // A game whose template is missing is skipped, so one unbuilt game never ends the chain.
    while (ChooseNextGame()) {
        if (Instantiate()) return true;
    }
    auto* global = GlobalObject::Instance();
    if (!global || !global->GetLoadSceneManager()) {
        engine::Log::Error("GamePlayManager: no scene loader on GlobalObject; cannot return home");
        return false;
    }
    global->GetLoadSceneManager()->LoadSceneAsync(
        SceneEnum::HOME, LoadSceneManager::Callback([] { OnReturnedHomeWithGameList.Raise(); }),
        engine::LoadSceneMode::Single);
    return false;
}
