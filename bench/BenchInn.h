#pragma once
// The inn as the sim benchmarks play it: a saved game (a completed one, or one saved by
// `brumalo sim --until` at a milestone), loaded into the shipped scene and stepped one fixed step
// a frame, with or without the sim's machinery (the autopilot before each step, the invariants
// after it).
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "frontend/sim/Autopilot.h"
#include "frontend/sim/Invariants.h"

namespace bench {

// Writes into the current store a saved game that bought everything: each object at its top
// level with its first look, every area open.
void CompleteTheGame();

// A folder holding the game that `brumalo sim` (seed 1) saved when it reached `milestone`
// ("region 1".."region 3", "whole inn"). Made on first use by one sim run, milestone after
// milestone, into $BRUMALO_BENCH_PROFILES (else a folder in the temporary directory), and kept
// there for the next runs; remove the folder to make them again after the catalogue changed.
std::filesystem::path MilestoneProfile(const std::string& milestone);

// The inn started from a copy of `profile` on tmpfs where there is one (an empty path: a new
// game), or from the completed game in memory; `machinery` adds the autopilot and the invariants.
class BenchInn {
public:
    enum class Start { NewGame, Profile, Completed };
    BenchInn(Start start, const std::filesystem::path& profile, bool machinery);
    ~BenchInn();
    BenchInn(const BenchInn&) = delete;
    BenchInn& operator=(const BenchInn&) = delete;

    void Play();                        // one fixed step
    void PlaySeconds(double seconds);
    const std::string& Broken() const;  // the invariant that broke; empty while they hold
    // Time spent in the autopilot and the invariants, since it was last reset.
    std::chrono::duration<double, std::micro> machinery{0};

private:
    std::filesystem::path folder;       // the working copy of the profile; empty: in memory
    std::optional<frontend::Autopilot> pilot;
    std::optional<frontend::Invariants> rules;
    std::string none;
};

}  // namespace bench
