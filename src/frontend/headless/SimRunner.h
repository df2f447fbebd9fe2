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

#include "frontend/headless/PanelHands.h"
#include "frontend/headless/SimReport.h"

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
    Persona persona = Persona::Plain;   // how the autopilot chooses on panels
    std::string ads;             // --ads; empty: $BRUMALO_ADS, else the shipped networks
};

class SimRunner {
public:
    explicit SimRunner(SimOptions options) : options(std::move(options)) {}
    // Runs the game; 0 when it ran to its end with every invariant holding, 1 when one broke,
    // ExitCode::Unsaved when progress could not be saved.
    int Run(std::ostream& out, std::ostream& err);
    const SimReport& Report() const { return report; }

private:
    int Play(std::ostream& out, std::ostream& err);
    SimOptions options;
    SimReport report;
};

// Adds the `sim` subcommand; the answer runs it (once the command line is parsed and the data
// folder set) and gives its exit code.
std::function<int()> AddSimCommand(CLI::App& app);

}  // namespace frontend
