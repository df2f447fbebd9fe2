#pragma once
// The cash the inn has made and nobody has collected yet: tips and orders lying on the floor, and
// the fees on the facilities' piles. What `brumalo sim` prints and samples, to show how well the
// autopilot keeps up with the money.
#include <cstdint>

namespace engine {
class Engine;
}

namespace frontend {

struct LooseCash {
    uint64_t floor = 0;   // worth of the cash objects lying about (not on a pile)
    uint64_t tips = 0;    // how many they are
    uint64_t piles = 0;   // held by the piles

    uint64_t Total() const { return floor + piles; }
};

LooseCash CountLooseCash(engine::Engine& engine);

}  // namespace frontend
