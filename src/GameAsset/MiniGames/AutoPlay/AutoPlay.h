// Autoplay for a whole run: each mini-game registers the factory of its policy; when
// autoplay is on, the policy of the running game is made when the game appears, ticked
// before each frame, and dropped (its fingers lifted) when the game goes or autoplay stops.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "GameAsset/MiniGames/AutoPlay/AutoPlayer.h"
#include "GameAsset/SO/MiniGameMode.h"

namespace MiniGame {

class AutoPlay {
public:
    using Factory = std::function<std::unique_ptr<AutoPlayer>(float skill)>;

    /// Adds or replaces the policy of a mode.
    static void RegisterPolicy(MiniGameMode mode, Factory factory);
    static bool HasPolicy(MiniGameMode mode);
    /// A fresh policy of the mode; null when the mode has none.
    static std::unique_ptr<AutoPlayer> MakePolicy(MiniGameMode mode, float skill);

    /// Turns autoplay on for every game the run reaches; skill is clamped to [0, 1].
    static void Enable(float skill);
    static void Disable();
    static bool Enabled();
    static float Skill();
    /// The policy playing the running game, when there is one.
    static AutoPlayer* Current();

    /// Holds the running player's stick toward a world point every frame until cleared
    /// (the console's "steer"), whether autoplay is on or not.
    static void SetSteerTarget(std::optional<glm::vec3> target);
    static std::optional<glm::vec3> SteerTarget();

    /// Called by the main loop before each frame's input is read.
    static void BeforeFrame();
};

}  // namespace MiniGame
