// What every whole-game benchmark opens for one run: a fresh runtime with the run's random
// numbers seeded, a scene of its own, the data manager, and the game's map built into an
// inactive root that then wakes and steps one frame, as a map loaded into play does.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "GameAsset/Data/DataManager.h"

struct GameBenchField {
    std::unique_ptr<engine::Runtime> Runtime;
    engine::GameObject* Root = nullptr;
};

/// build fills the inactive root (the map, and any set-up that must come before it wakes).
template <class Build>
GameBenchField OpenGameBenchField(const std::string& sceneName, Build&& build) {
    GameBenchField field{std::make_unique<engine::Runtime>(), nullptr};
    engine::Random::InitState(7);
    engine::SceneManager::RegisterScene(sceneName, [](engine::Scene&) {});
    engine::SceneManager::LoadScene(sceneName);
    engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    field.Root = engine::GameObject::Create("Game");
    field.Root->SetActive(false);
    build(*field.Root);
    field.Root->SetActive(true);
    field.Runtime->StepFrames(1);
    return field;
}
