#pragma once
// Every start of the game, in the window, headless, in the sim and for a screenshot, goes through
// boot: seeded randomness and the saved progress bound (a first start seeds the inventory and the
// cash), Bootstrap and the internet watchdog before the first scene, then the loading screen
// (scene 0), which loads the game scene (the inn, or the scene named) in the background and fades
// into it. The window steps its frames as it draws them; headless runs step them with RunToEnd.
// Ended() once the game scene is active and the transition mask is gone: what starts the inn's
// work after that is the caller's. A data folder without the loading screen or the game scene
// (a bare content folder) starts the named scene, else a sandbox, at once.
#include <cstdint>
#include <functional>
#include <string>

namespace frontend {

class BootSequence {
public:
    static constexpr int FrameLimit = 60 * 60;   // frames one boot may take headless (a minute at 60)

    static void Begin(const std::string& scene, uint64_t seed);
    static bool Ended();
    // Steps frames of `frameTime` until Ended, `beforeFrame` before each (a headless player
    // answering the consent form); returns how many (FrameLimit when it never ends).
    static int RunToEnd(float frameTime, const std::function<void()>& beforeFrame = {});
    static void BuildSandbox();
};

}  // namespace frontend
