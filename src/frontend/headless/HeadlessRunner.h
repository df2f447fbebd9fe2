#pragma once
// Runs the simulation without a window: boot (the loading screen, the inn's background load and
// the fade into it, undrawn), then each frame is one fixed step of game time (nothing is
// drawn, so no drawing-rate frames are paid for), what the map restored once play begins (when
// the scene has one), then the player walks to the reception desk and serves there; at the end,
// what the guests did and paid and a summary line. Broken content met while playing, or progress
// that cannot be saved, ends the run after the frame with one line on the error stream and its
// exit code (PlayStop).
#include <cstdint>
#include <ostream>
#include <string>

namespace frontend {

struct HeadlessOptions {
    int frames = 600;
    float frameTime = 0;   // seconds per frame; 0: one fixed step (Time::fixedDeltaTime)
    uint64_t seed = 20261223;
    std::string scene;   // a scene under data/scenes; empty: the inn if it exists, else a sandbox
    std::string record;  // a file to record the run into (frontend/replay); empty: none
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(HeadlessOptions options) : options(std::move(options)) {}
    // Loads, steps and prints the map lines, the guests' and cash lines and one summary line;
    // returns the process exit code.
    int Run(std::ostream& out, std::ostream& err);

private:
    int Play(std::ostream& out, std::ostream& err);
    HeadlessOptions options;
};

}  // namespace frontend
