#pragma once
// Seeded randomness for game logic: one seed per run, settable, so runs repeat exactly. The
// sequence is the current engine's: every engine starts it afresh from the default seed.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

// The engine's generator state; read and written through Random.
struct RandomState {
    static constexpr uint64_t DefaultSeed = 20261223;
    uint64_t seed = DefaultSeed;
    uint64_t s = DefaultSeed;
};

class Random {
public:
    static void SetSeed(uint64_t seed);        // restarts the sequence
    static uint64_t Seed();
    static int Range(int minInclusive, int maxExclusive);   // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value();                      // 0..1 inclusive
    static Vector3 InsideUnitSphere();
    static uint64_t Next();                    // raw 64 bits
};

}  // namespace engine
