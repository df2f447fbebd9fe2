#pragma once
// Seeded randomness for game logic: one seed per run, settable, so runs repeat exactly.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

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
