// The GameManager a mini-game scene test needs: over the test's catalog, with one game
// already selected, as the home scene leaves it before the mini-game scene loads.
#pragma once

#include "Engine/Core/GameObject.h"
#include "GameAsset/GameManager/GameManager.h"

inline GameManager* AddTestGameManager(const MiniGameContainerSO* catalog, MiniGameMode mode) {
    auto* managerObject = engine::GameObject::Create("GameManager");
    // Inactive while it is filled in, so that it awakens with its catalog.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->SetCatalog(catalog);
    managerObject->SetActive(true);
    manager->SelectGame(mode);
    return manager;
}
