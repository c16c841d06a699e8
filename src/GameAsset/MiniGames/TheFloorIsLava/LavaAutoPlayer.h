// Plays the floor is lava as a person does: runs from marker to marker along the course,
// presses jump just before each edge (early or late by a timing error that grows as skill
// falls), and, the less skilled it is, the likelier it lays the support bridges early and
// walks them instead, wobbling on the way and hesitating at the markers.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/AutoPlay/AutoPlayer.h"
#include "GameAsset/MiniGames/TheFloorIsLava/MoveDirection.h"

namespace MiniGame::TheFloorIsLava {

class TheFloorIsLavaController;

class LavaAutoPlayer final : public MiniGame::AutoPlayer {
public:
    explicit LavaAutoPlayer(float skill) : AutoPlayer(skill) {}

    /// Units before an edge marker a careful player presses jump.
    static constexpr float kJumpLead = 0.35f;
    /// Units from a marker that count as having reached it.
    static constexpr float kReachRadius = 0.5f;

protected:
    void Decide(MiniGameController& game) override;

private:
    void Plan(TheFloorIsLavaController& game, const glm::vec3& at);
    /// Heads for the next marker from the one just reached; false at the end of the course.
    bool Advance(const glm::vec3& at);
    void DrawJumpTiming();

    engine::Ref<MoveDirection> _next;
    glm::vec3 _from{0.0f};  // where the way to the next marker began
    bool _planned = false;
    bool _useBridges = false;
    bool _bridgesAsked = false;
    double _bridgesAt = 0.0;
    double _holdUntil = 0.0;
    float _jumpLead = kJumpLead;
    float _wobblePhase = 0.0f;
};

}  // namespace MiniGame::TheFloorIsLava
