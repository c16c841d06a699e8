// Plays green light, red light as a person does: runs for the finish line while the lamp is
// green, lets go of the stick when it turns red (a reaction time later, drawn from the
// skill), arms the free shield early as insurance, and now and then, at low skill, misses
// a red light altogether.
#pragma once

#include <optional>

#include "GameAsset/MiniGames/AutoPlay/AutoPlayer.h"

namespace MiniGame::GreenLightRedLight {

class GreenLightAutoPlayer final : public MiniGame::AutoPlayer {
public:
    explicit GreenLightAutoPlayer(float skill) : AutoPlayer(skill) {}

protected:
    void Decide(MiniGameController& game) override;

private:
    std::optional<bool> _seenGreen;  // the lamp as last noticed
    double _actAt = 0.0;             // when the reaction to the last change is due
    bool _running = false;
    bool _shieldDue = false;
    double _shieldAt = 0.0;
};

}  // namespace MiniGame::GreenLightRedLight
