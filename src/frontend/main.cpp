// Brumalo's command line: the game, the headless simulation and the profile tools.
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "frontend/headless/HeadlessRunner.h"
#include "frontend/headless/ProfileCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Brumalo: run a hot-spring inn. Without --headless the game opens its window when a display exists."};
    app.set_version_flag("--version", "brumalo 0.1");

    bool headless = false;
    frontend::HeadlessOptions options;
    std::string profile, data;
    app.add_flag("--headless", headless, "Run the simulation without a window and print what happened");
    app.add_option("--frames", options.frames, "Frames to step when headless (1/60 s each)")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of the game's randomness");
    app.add_option("--scene", options.scene, "Scene under data/scenes to load instead of the inn");
    app.add_option("--profile", profile, "Profile folder (default $XDG_DATA_HOME/brumalo or ~/.local/share/brumalo)");
    app.add_option("--data", data, "Authored content folder (default: the build's data folder)");

    frontend::AddProfileCommands(app);
    CLI11_PARSE(app, argc, argv);
    if (app.got_subcommand("profile")) return 0;  // its callback did the work

    if (!profile.empty()) engine::Platform::SetProfileFolder(profile);
    if (!data.empty()) engine::Resources::SetDataFolder(data);

    if (!headless) std::cout << "brumalo: no window yet in this build; running the headless simulation\n";
    try {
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
