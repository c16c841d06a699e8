// The persistent objects a mini-game scene test needs, as the launch and home scenes leave
// them: the GlobalObject with its scene loader, and the GameManager over the test's catalog
// with one game already selected.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/Other/GlobalObject.h"
#include "MyLib/SO/SceneContainerSO.h"
#include "MyLib/Util/LoadSceneManager.h"

/// The GlobalObject with a loader over the scene catalog (JSON text), left inactive so the
/// test can attach its own parts before activating its object.
inline GlobalObject* AddInactiveGlobalObject(const std::string& scenes) {
    auto* global = engine::GameObject::Create("GlobalObject");
    global->SetActive(false);
    auto* globalObject = global->AddComponent<GlobalObject>();
    auto* loader = global->AddComponent<LoadSceneManager>();
    loader->SetSceneContainer(SceneContainerSO::Parse("scenes", scenes));
    globalObject->SetLoadSceneManager(loader);
    return globalObject;
}

inline GameManager* AddTestGameManager(std::shared_ptr<const MiniGameContainerSO> catalog,
                                       MiniGameMode mode) {
    auto* managerObject = engine::GameObject::Create("GameManager");
    // Inactive while it is filled in, so that it awakens with its catalog.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->SetCatalog(std::move(catalog));
    managerObject->SetActive(true);
    manager->SelectGame(mode);
    return manager;
}
