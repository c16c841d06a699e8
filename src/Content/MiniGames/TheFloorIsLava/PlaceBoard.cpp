/*
 * Colours the finish lamps by the running game's count of finishers. Lamps must be added before
 * Awake, which makes the materials that Show later recolours.
 */
#include "Content/MiniGames/TheFloorIsLava/PlaceBoard.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "GameAsset/MiniGames/TheFloorIsLava/TheFloorIsLavaController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"

namespace content::lava {

void PlaceBoard::AddLamp(engine::GameObject* lamp) {
    _lampObjects.push_back(lamp);
}

void PlaceBoard::Awake() {
    // Each lamp gets a material of its own, so one can turn red while the rest stay green.
    for (engine::GameObject* lamp : _lampObjects) {
        auto* renderer = lamp->GetComponentInChildren<engine::MeshRenderer>(true);
        // A lamp without a renderer gets no entry, so the lamps after it move up one place.
        if (!renderer) continue;
        auto material = std::make_shared<engine::Material>(kFree);
        renderer->SetMaterial(material);
        _lamps.push_back(material);
    }
    // The count shown starts at -1, so this call gets past the early return and sets the free
    // glow.
    Show(0);
}

void PlaceBoard::Update() {
    const auto* game = RunningGame::As<MiniGame::TheFloorIsLava::TheFloorIsLavaController>(this);
    if (game) Show(game->TotalPlayerFinish());
}

void PlaceBoard::Show(int taken) {
    if (taken == _shown) return;
    _shown = taken;
    for (size_t i = 0; i < _lamps.size(); ++i) {
        // With two places taken, lamps 0 and 1 turn red; a count above the number of lamps just
        // turns them all red.
        const bool isTaken = static_cast<int>(i) < taken;
        _lamps[i]->Color = isTaken ? kTaken : kFree;
        _lamps[i]->Emission = isTaken ? glm::vec3(0.5f, 0.05f, 0.02f) : glm::vec3(0.1f, 0.45f, 0.12f);
    }
}

}  // namespace content::lava
