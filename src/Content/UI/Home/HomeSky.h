// Gives the home scene its bright sky and the ambient light from it. The sky is set on the
// first frame, because loading a scene restores the default sky after the builder ran.
#pragma once

#include "Engine/Core/Component.h"

namespace content {

class HomeSky : public engine::Component {
protected:
    void Start() override;
};

}  // namespace content
