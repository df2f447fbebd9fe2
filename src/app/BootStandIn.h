#pragma once
// Stand-in for the boot sequence and the first loading (until the boot issue lands): the least of
// them that every start runs, headless, sim and window alike, so that remote configuration and
// analytics work in the shipped game.
//
//   BeforeScene()   "open_app"; the executor; remote configuration with the switches the ads
//                   policy and the rate prompt read, and "debug_devices" (a listed device turns
//                   full logging on); the analytics back-ends; "loading_start" and its stopwatch
//   SceneLoaded()   after the scene's first frame: "loading_async_complete", "loading_end", and
//                   "enter_homescene" (there is no app-open step yet, so it follows at once)
#include <string_view>

namespace Tesk {

class BootStandIn {
public:
    static void BeforeScene();
    static void SceneLoaded();
    // "debug_devices": identifiers split at commas, as they are (no trimming).
    static bool ListsDevice(std::string_view devices, std::string_view device);
};

}  // namespace Tesk
