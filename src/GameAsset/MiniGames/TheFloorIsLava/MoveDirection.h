// A waypoint of the course the bots follow: a trigger tagged "Target" with a marker on the
// ground. From here a bot runs to one of its move targets or, when it has none, jumps to one
// of its jump targets. The support bridges hide every jump marker.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace MiniGame::TheFloorIsLava {

class MoveDirection : public engine::Component {
public:
    /// A random waypoint reachable by running from here; null when there is none.
    MoveDirection* GetMoveTarget() const;
    /// A random waypoint reachable only by jumping from here; null when there is none.
    MoveDirection* GetJumpTarget() const;
    /// Clears the jump flag and hides the marker drawn on this waypoint's object (and its
    /// children); the trigger stays, so bots still turn at it.
    void DisableJump();

    bool EnableJump() const { return _enableJump; }
    std::vector<MoveDirection*> MoveTargets() const;
    std::vector<MoveDirection*> JumpTargets() const;
    /// The same lists as handles, for a look every frame without copying them.
    const std::vector<engine::Ref<MoveDirection>>& MoveTargetRefs() const { return _moveTargets; }
    const std::vector<engine::Ref<MoveDirection>>& JumpTargetRefs() const { return _jumpTarget; }

    // Editor fields.
    void AddMoveTarget(MoveDirection* target) { _moveTargets.emplace_back(target); }
    void AddJumpTarget(MoveDirection* target) { _jumpTarget.emplace_back(target); }
    void SetEnableJump(bool enable) { _enableJump = enable; }

private:
    static MoveDirection* RandomOf(const std::vector<engine::Ref<MoveDirection>>& targets);

    std::vector<engine::Ref<MoveDirection>> _moveTargets;
    std::vector<engine::Ref<MoveDirection>> _jumpTarget;
    bool _enableJump = true;
};

}  // namespace MiniGame::TheFloorIsLava
