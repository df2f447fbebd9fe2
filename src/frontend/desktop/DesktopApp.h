#pragma once
// The game in a window: a resizable SDL2 window (portrait by default) whose loop steps the engine
// with the real frame time (the engine runs its fixed 0.02 s steps inside), draws at the display's
// refresh (vsync; a frame-rate cap where vsync is missing), and stops the game while minimised.
// Mouse, touch and keys go through PointerInput; Escape is the back key; F3 writes each
// character's animation state over it (a developer's overlay); F12 saves a screenshot into the
// profile folder. Every SDL resource has an owner, released in reverse order on any way out.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace frontend {

struct DesktopOptions {
    int width = 540;
    int height = 960;
    float seconds = 0;        // quit after this much real time; 0 runs until the window closes
    bool fpsReport = false;   // print frames per second and the time each frame took on exit
    uint64_t seed = 20261223;
    std::string scene;
};

class DesktopApp {
public:
    // The window's keys, as the command line's help and the README list them.
    static constexpr const char* KeysHelp =
        "Window keys: drag in the lower two thirds of the window, or WASD / the arrow keys, to walk; "
        "F3 shows each character's animation state; F12 saves a screenshot into the profile folder; "
        "Escape is the back key (it quits for now).";

    // Starts SDL's video; false with the reason when there is no display to open a window on.
    static bool OpenDisplay(std::string& reason);

    explicit DesktopApp(DesktopOptions options) : options(std::move(options)) {}
    // Runs until the window closes (or the time is up); returns the process exit code.
    int Run(std::ostream& out, std::ostream& err);

    // The back key: returns true when a screen handled it; unhandled, the game quits.
    std::function<bool()> onBack;

private:
    DesktopOptions options;
};

}  // namespace frontend
