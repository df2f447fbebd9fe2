#pragma once
// Stand-in for the boot sequence and the first loading (until the boot issue lands): the least of
// them that every start runs, headless, sim and window alike, so that remote configuration and
// analytics work in the shipped game.
//
//   BeforeScene()   "open_app"; the executor; remote configuration with the consent gate's
//                   switches and "debug_devices" (a listed device turns full logging on); the
//                   ads policy on the run's ad networks (it registers its own switches); the
//                   analytics back-ends; the rate prompt 5 s (real time) later (its switches
//                   then); "loading_start" and its stopwatch
//   SceneLoaded()   after the scene's first frame: "loading_async_complete", "loading_end",
//                   "enter_homescene", then the app-open ad at start and the banner (AdsBoot)
#include <string_view>

namespace Tesk {

class BootStandIn {
public:
    static constexpr float RatePromptDelay = 5;   // real seconds
    static void BeforeScene();
    static void SceneLoaded();
    // "debug_devices": identifiers split at commas, as they are (no trimming).
    static bool ListsDevice(std::string_view devices, std::string_view device);
};

}  // namespace Tesk
