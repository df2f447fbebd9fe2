// Brumalo's command line: the game, the headless simulation and the profile tools.
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "frontend/desktop/DesktopApp.h"
#include "frontend/desktop/ScreenshotRunner.h"
#include "frontend/headless/HeadlessRunner.h"
#include "frontend/headless/ProfileCommand.h"

int main(int argc, char** argv) {
    // The run's one world: the profile commands, the window, the screenshot and the headless
    // simulation all use it, and it is torn down (and the store closed) when main returns.
    engine::Engine world;

    CLI::App app{"Brumalo: run a hot-spring inn. Without --headless the game opens its window when a display exists."};
    app.set_version_flag("--version", "brumalo 0.1");
    app.footer(frontend::DesktopApp::KeysHelp);

    bool headless = false;
    frontend::HeadlessOptions options;
    std::string profile, data, screenshot, size;
    float seconds = -1;
    bool fpsReport = false;
    app.add_flag("--headless", headless, "Run the simulation without a window and print what happened");
    app.add_option("--frames", options.frames, "Frames to step when headless (one fixed step, 0.02 s of game time, each)")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of the game's randomness");
    app.add_option("--scene", options.scene, "Scene under data/scenes to load instead of the inn");
    app.add_option("--profile", profile, "Profile folder (default $XDG_DATA_HOME/brumalo or ~/.local/share/brumalo)");
    app.add_option("--data", data, "Authored content folder (default: the build's data folder)");

    app.add_option("--screenshot", screenshot, "Run the scene without a window and write its last frame to this PNG file");
    app.add_option("--seconds", seconds, "Seconds to run: of the scene before --screenshot (default 3), of the window (default: until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--size", size, "Window or screenshot size WxH (default 540x960)");
    app.add_flag("--fps-report", fpsReport, "Print the window's frames per second on exit");

    frontend::AddProfileCommands(app);
    CLI11_PARSE(app, argc, argv);
    if (app.got_subcommand("profile")) return 0;  // its callback did the work

    if (!profile.empty()) engine::Platform::SetProfileFolder(profile);
    if (!data.empty()) engine::Resources::SetDataFolder(data);

    int width = 540, height = 960;
    if (!size.empty()) {
        char x = 0;
        std::istringstream in(size);
        if (!(in >> width >> x >> height) || x != 'x' || width <= 0 || height <= 0 || !in.eof()) {
            std::cerr << "brumalo: --size expects WxH, e.g. 540x960\n";
            return 1;
        }
    }
    try {
        if (!screenshot.empty()) {
            frontend::ScreenshotOptions shot;
            shot.file = screenshot;
            shot.seconds = seconds >= 0 ? seconds : 3.0f;
            shot.width = width;
            shot.height = height;
            shot.seed = options.seed;
            shot.scene = options.scene;
            return frontend::ScreenshotRunner(shot).Run(std::cout, std::cerr);
        }
        if (!headless) {
            std::string reason;
            if (frontend::DesktopApp::OpenDisplay(reason)) {
                frontend::DesktopOptions desktop{width, height, seconds > 0 ? seconds : 0.0f, fpsReport, options.seed,
                                                 options.scene};
                return frontend::DesktopApp(desktop).Run(std::cout, std::cerr);
            }
            std::cout << "brumalo: no display (" << reason << "); running the headless simulation\n";
        }
        return frontend::HeadlessRunner(options).Run(std::cout);
    } catch (const engine::ResourceError& e) {
        std::cerr << "brumalo: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        // A damaged saved profile or a store that cannot be written: say so instead of aborting.
        std::cerr << "brumalo: " << e.what() << "\n";
        return 3;
    }
}
