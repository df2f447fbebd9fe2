#pragma once
// Starts the game's scene the way the headless runner does: seeded randomness, the saved progress
// bound (a first start seeds the inventory and the cash), the boot stand-in (remote configuration,
// analytics, loading timings; app/BootStandIn.h), then the named scene, else the inn when
// it exists, else a small sandbox with a player and a following camera. The first frame starts the
// scene, on the home screen; play begins when its play button sends OnStartGame.
#include <cstdint>
#include <string>

namespace frontend {

class SceneBoot {
public:
    // Loads the scene and steps its first frame of `frameTime`; the inn waits on the home screen.
    static void Start(const std::string& scene, uint64_t seed, float frameTime = 1.0f / 60.0f);
    static void BuildSandbox();
};

}  // namespace frontend
