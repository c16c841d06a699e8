/*
 * Draws pseudo-random numbers from one shared 64-bit Mersenne Twister, with further engines in a
 * map keyed by salt. InitState reseeds the shared engine and empties the map, so a stream is
 * seeded afresh on its next use. Draws advance shared state, so their number and order decide what
 * follows.
 */
#include "Engine/Core/Random.h"

#include <map>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(0x5eedULL);
    return generator;
}
}  // namespace

namespace {
uint64_t g_seed = 1;
std::map<uint64_t, std::mt19937_64>& Streams() {
    static std::map<uint64_t, std::mt19937_64> streams;
    return streams;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    g_seed = seed;
    Generator().seed(seed);
    Streams().clear();
}

float Random::StreamValue(uint64_t salt) {
    auto [it, fresh] = Streams().try_emplace(salt);
    if (fresh) it->second.seed(g_seed * 0x9e3779b97f4a7c15ULL ^ salt);
    const uint64_t bits = it->second() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

uint64_t Random::Seed() {
    return g_seed;
}

std::mt19937_64& Random::Engine() {
    return Generator();
}

int Random::Range(int min, int max) {
    // Nothing is drawn here, so an empty range leaves the sequence where it was.
    if (max <= min) return min;
    // Own mapping instead of std::uniform_int_distribution so a seed gives the same
    // game with every standard library.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Largest multiple of span not above UINT64_MAX; draws from there up are repeated so that no
    // remainder is favoured. With span 10 the top six values are rejected.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that 1.0 is reachable: the range is closed.
    const uint64_t bits = Generator()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

bool Random::Chance(float probability) {
    return Value() < probability;
}

}  // namespace engine
