// Loops one tune for as long as its object is active: the map's music.
#pragma once

#include "Engine/Core/Component.h"
#include "MyLib/SoundManager/SoundType.h"

namespace content::lava {

class MusicLoop : public engine::Component {
public:
    /// Editor field.
    void SetTune(SoundType tune) { _tune = tune; }

protected:
    void Start() override;

private:
    SoundType _tune = SoundType::None;
};

}  // namespace content::lava
