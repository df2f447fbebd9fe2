#pragma once
// The game in a window: boot's loading screen first, faded into the inn; a resizable SDL2 window (portrait by default) whose loop steps the engine
// with the real frame time (the engine runs its fixed 0.02 s steps inside), draws at the display's
// refresh (vsync; a frame-rate cap where vsync is missing), and stops the game while minimised.
// Mouse, touch and keys go through PointerInput, and what else enters the game through GameInput, so
// that --record notes each at the step it enters; Escape and Backspace are the device's back key
// (the top screen closes); closing the window quits. F9 toggles the device's internet. F3 writes each
// character's animation state over it (a developer's overlay); F12 saves a screenshot into the
// profile folder. Every SDL resource has an owner, released in reverse order on any way out.
#include <cstdint>
#include <ostream>
#include <string>

#include "frontend/desktop/ScreenInsets.h"

namespace frontend {

struct DesktopOptions {
    int width = 540;
    int height = 960;
    float seconds = 0;        // quit after this much real time; 0 runs until the window closes
    bool fpsReport = false;   // print frames per second and the time each frame took on exit
    uint64_t seed = 20261223;
    std::string scene;
    bool autopilot = false;   // the autopilot plays (the player's input is ignored); a person watches
    ScreenInsets insets;      // posed as a phone's notch and home bar
    bool offline = false;     // start with the device's internet off (F9 toggles it)
    std::string record;       // a file to record the run into (frontend/replay); empty: none
};

class DesktopApp {
public:
    // The window's keys, as the command line's help and the README list them.
    static constexpr const char* KeysHelp =
        "Window keys: drag in the lower two thirds of the window, or WASD / the arrow keys, to walk; "
        "F3 shows each character's animation state; F12 saves a screenshot into the profile folder; "
        "F5 sends the game to the background and back (the return may show an ad); F6 asks for a test rewarded ad; "
        "F9 takes the device offline and back (offline, the game stops and says NO INTERNET..); "
        "Escape or Backspace is the back key (it closes the panel on top); closing the window quits.";

    // Starts SDL's video; false with the reason when there is no display to open a window on.
    static bool OpenDisplay(std::string& reason);

    explicit DesktopApp(DesktopOptions options) : options(std::move(options)) {}
    // Runs until the window closes (or the time is up); returns the process exit code.
    int Run(std::ostream& out, std::ostream& err);

private:
    DesktopOptions options;
};

}  // namespace frontend
