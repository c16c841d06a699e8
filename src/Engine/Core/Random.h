// The one random source of the game. Integer ranges exclude the upper bound; float ranges
// include it. Seeded once (--seed); the same seed replays the same game.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    /// The seed the run started from (1 until InitState), for generators of their own that
    /// must replay with the run without drawing from this one.
    static uint64_t Seed();
    /// Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// Float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float Value();
    /// True with the given probability in [0, 1].
    static bool Chance(float probability);
    static std::mt19937_64& Engine();
    /// A float in [0, 1] from a stream of its own, named by `salt`: seeded with the run's
    /// seed and re-seeded by every InitState, so a subsystem outside the game (the local
    /// advert networks) replays with the run without shifting the game's draws.
    static float StreamValue(uint64_t salt);
};

}  // namespace engine
