// The tug-of-war tune, looped for as long as the arena is loaded: it starts on the arena's
// first frame and ends with it (the sound manager polls the arena's life).
#pragma once

#include "Engine/Core/Component.h"

namespace content::tugofwar {

class ArenaMusic : public engine::Component {
protected:
    void Start() override;
};

}  // namespace content::tugofwar
