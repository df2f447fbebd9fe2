#pragma once
// `brumalo sim`: plays the inn headless under the autopilot, one fixed step a frame, for a number
// of game minutes or until the whole inn is built, checking the invariants after every step. It
// prints a line per purchase ("mm:ss id lv price cash-after"), a progress bar when stdout is a
// terminal, and one summary; --report and --plot write the run as JSON and SVG.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "frontend/sim/Persona.h"
#include "frontend/sim/SimReport.h"

namespace CLI {
class App;
}

namespace frontend {

struct SimOptions {
    double minutes = 30;         // game minutes at most
    uint64_t seed = 20261223;
    std::string profile;         // empty: a fresh temporary profile, removed afterwards
    std::string report, plot;    // files to write; empty: none
    bool progress = false;       // draw the progress bar (stdout is a terminal)
    bool errands = false;        // print every errand the autopilot starts
    std::string until;           // a milestone that ends the run ("region 1"); empty: none
    std::function<void()> watch;   // called once the game has started and after every step, for tests
    Persona persona;             // how the autopilot plays: panels, staff, sittings
    std::string ads;             // --ads; empty: $BRUMALO_ADS, else the shipped networks
    // Closes the game and starts it again, as its process ending and a new one starting: the
    // engine torn down and made afresh with the program's settings (data folder, remote
    // configuration). The runner opens the profile and chooses the ads again. A persona that
    // plays in sittings needs it.
    std::function<void()> reopen;
};

class SimRunner {
public:
    explicit SimRunner(SimOptions options) : options(std::move(options)) {}
    // Runs the game; 0 when it ran to its end with every invariant holding, 1 when one broke,
    // ExitCode::Unsaved when progress could not be saved.
    int Run(std::ostream& out, std::ostream& err);
    const SimReport& Report() const { return report; }

private:
    struct Game;   // what outlives a sitting: the folder, what is built, the time played
    int Play(std::ostream& out, std::ostream& err, Game& game);
    int Sitting(std::ostream& out, std::ostream& err, Game& game);
    void Summary(std::ostream& out) const;
    SimOptions options;
    SimReport report;
};

// Adds the `sim` subcommand; the answer runs it (once the command line is parsed and the data
// folder set) and gives its exit code. `reopen` is SimOptions::reopen.
std::function<int()> AddSimCommand(CLI::App& app, std::function<void()> reopen);

}  // namespace frontend
