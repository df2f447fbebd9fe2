#pragma once
// Starts the game's scene without drawing the way to it, for the screenshot and the benchmarks:
// the whole boot (BootSequence: Bootstrap, the loading screen, the background load and the fade
// into the scene) stepped at `frameTime` a frame, as one change of the saved progress, the consent
// form answered and the app-open ad sat through as a headless player does (AdWatcher). The inn
// then waits on the home screen; play begins when its play button sends OnStartGame.
#include <cstdint>
#include <string>

namespace frontend {

class SceneBoot {
public:
    static void Start(const std::string& scene, uint64_t seed, float frameTime = 1.0f / 60.0f);
};

}  // namespace frontend
