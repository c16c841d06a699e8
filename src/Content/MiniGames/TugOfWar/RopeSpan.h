// The real rope shown once a tug of war is decided: a chain of thick pieces drawn from one
// team's anchor to the other's each frame. While the losing anchor sinks into the pit the
// rope bends over the winners' edge of the pit and hangs down to it.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace content::tugofwar {

class RopeSpan : public engine::Component {
public:
    /// The anchors it runs between, the pit edge (|z| in the rope's own space) it bends over,
    /// and its pieces (children of the rope).
    void Setup(engine::GameObject* anchorA, engine::GameObject* anchorB, float edgeZ,
               std::vector<engine::GameObject*> pieces);

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> _a;
    engine::Ref<engine::GameObject> _b;
    float _edgeZ = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> _pieces;
};

}  // namespace content::tugofwar
