// The course of the floor is lava: the support bridges, laid only when the player asks for
// them, and the waypoints a bot may head for first.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MoveDirection.h"

namespace MiniGame::TheFloorIsLava {

class MapController : public engine::Component {
public:
    /// A random first waypoint for a bot; null when the course has none (logged).
    MoveDirection* GetStartTarget() const;
    /// Activates the bridges (each piece fades in as it appears).
    void ActiveBridge();
    bool BridgesActive() const;

    // Editor fields.
    void SetBridges(engine::GameObject* bridges) { _bridges = bridges; }
    engine::GameObject* Bridges() const { return _bridges.Get(); }
    void AddStartTarget(MoveDirection* target) { _startTarget.emplace_back(target); }
    std::vector<MoveDirection*> StartTargets() const;

private:
    engine::Ref<engine::GameObject> _bridges;
    std::vector<engine::Ref<MoveDirection>> _startTarget;
};

}  // namespace MiniGame::TheFloorIsLava
