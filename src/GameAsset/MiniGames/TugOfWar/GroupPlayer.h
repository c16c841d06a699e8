// One team on the rope: its members lean into the pull when the game starts, dance when
// their side wins, and when it loses walk into the abyss while the team's anchor on the rope
// is dragged down after them. A team cut down to three by the abyss loses the game.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Physics/Rigidbody.h"  // kept by Ref, which needs the full type

class PlayerBase;

namespace MiniGame::TugOfWar {

class CharacterBehavior;

class GroupPlayer : public engine::Component {
public:
    /// A team left with this many members standing has lost.
    static constexpr size_t kCollapseSize = 3;
    /// The anchor's pull toward the abyss, units per second squared.
    static constexpr float kPullAcceleration = 7.0f;

    bool IsMySide() const { return _isMySide; }
    /// The members still standing.
    const std::vector<CharacterBehavior*>& Players() const { return _players; }
    /// How many times the anchor has been sent into the abyss.
    int PullsStarted() const { return _pullsStarted; }

    // Editor fields.
    void SetIsMySide(bool mySide) { _isMySide = mySide; }
    std::vector<CharacterBehavior*>& EditPlayers() { return _players; }
    void SetRopeConnect(engine::Rigidbody* anchor) { _ropeConnect = anchor; }
    engine::Rigidbody* RopeConnect() const { return _ropeConnect.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStart();
    void OnPlayerEliminate(PlayerBase* player);
    void OnGameWin();
    void OnGameLose();
    void Dance();
    void FallIntoTheAbyss();
    void EliminateAll();
    void PullIntoTheAbyss();
    engine::Routine IE_PullIntoTheAbyss();

    bool _isMySide = false;
    std::vector<CharacterBehavior*> _players;
    engine::Ref<engine::Rigidbody> _ropeConnect;
    int _pullsStarted = 0;
};

}  // namespace MiniGame::TugOfWar
