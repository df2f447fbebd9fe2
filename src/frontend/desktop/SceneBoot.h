#pragma once
// Starts the game's scene the way the headless runner does: seeded randomness, the saved progress
// bound (a first start seeds the inventory and the cash), then the named scene, else the inn when
// it exists, else a small sandbox with a player and a following camera.
#include <cstdint>
#include <string>

namespace frontend {

class SceneBoot {
public:
    static void Start(const std::string& scene, uint64_t seed);
    static void BuildSandbox();
};

}  // namespace frontend
