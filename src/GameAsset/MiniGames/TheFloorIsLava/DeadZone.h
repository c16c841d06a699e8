// The lava under the course, a solid surface: a character that touches it is queued for
// elimination and starts to sink.
#pragma once

#include "Engine/Core/Component.h"

namespace MiniGame::TheFloorIsLava {

class DeadZone : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace MiniGame::TheFloorIsLava
