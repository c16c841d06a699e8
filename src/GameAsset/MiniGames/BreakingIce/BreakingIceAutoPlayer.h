// Plays breaking ice as a person does: touches the stick to start, then, each time cubes
// start shaking under or next to the chicken, a reaction time later runs to the nearest cube
// that is steady (not shaking, not gone) and stands there. At low skill it now and then
// notices the shaking late or picks a cube that is about to go.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "GameAsset/MiniGames/AutoPlay/AutoPlayer.h"

namespace MiniGame::BreakingIce {

class IceCube;
class MapController;

class BreakingIceAutoPlayer final : public MiniGame::AutoPlayer {
public:
    /// Close enough to a cube's centre to stop, units.
    static constexpr float kStandDistance = 0.3f;
    /// Seconds a careless player takes to notice the shaking.
    static constexpr float kLateNotice = 1.6f;

    explicit BreakingIceAutoPlayer(float skill) : AutoPlayer(skill) {}

    /// The nearest cube to the point that a person sees as steady: resting ice, not shaking
    /// and not down; null when there is none.
    static IceCube* NearestSteadyCube(const MapController& map, const glm::vec3& from);

protected:
    void Decide(MiniGameController& game) override;

private:
    bool _seenShaking = false;
    double _actAt = 0.0;
    bool _careless = false;
    std::optional<glm::vec3> _goal;
};

}  // namespace MiniGame::BreakingIce
