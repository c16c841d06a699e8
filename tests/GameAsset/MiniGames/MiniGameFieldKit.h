// What every mini-game's test field starts from: an empty in-memory save store, a scene of
// its own, and a DataManager whose catalog holds one skin of a bare character template.
#pragma once

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CharacterAnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/Skin/CharacterAnimController.h"

#include <memory>
#include <string>
#include <vector>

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
