/*
 * Turns the current engine's 64-bit state into integers, floats and points; each draw advances
 * that state through Next, so the order of calls decides the results.
 */
#include "engine/Random.h"

#include "engine/Engine.h"

namespace engine {
namespace {
RandomState& S() { return Engine::Instance().random(); }
// SplitMix64: small, fast and the same on every platform.
uint64_t Mix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::SetSeed(uint64_t seed) {
    S().seed = seed;
    S().s = seed;
}

uint64_t Random::Seed() { return S().seed; }

uint64_t Random::Next() { return Mix(S().s); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the difference can exceed int: -2147483648 to 2147483647 gives a
    // span of 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

// The top 24 bits fit a float exactly; dividing by 16777215 makes both 0 and 1 reachable.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        // Redraws until the point falls inside the sphere, so the number of draws used varies.
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

}  // namespace engine
