#pragma once
// What a `brumalo sim` run saw: its purchases, income by source, a sample of the inn every game
// minute, the guests' counts and the final state hash. Written as JSON (--report) and drawn as an
// SVG chart of cash and inn level over time with the purchases and the regions' completion
// (--plot). Everything but the wall time follows from the seed alone.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/sim/CashBook.h"
#include "frontend/sim/LooseCash.h"
#include "game/cash/Income.h"

namespace frontend {

struct Purchase {
    double time = 0;          // game seconds
    std::string id;
    uint32_t lv = 0;
    uint64_t price = 0;       // the level's catalogue price
    uint64_t cashAfter = 0;
};

struct Sample {
    double time = 0;
    uint64_t cash = 0;
    uint32_t sakura = 0;
    uint32_t level = 0;
    size_t guests = 0;        // in the inn now
    uint64_t uncollected = 0; // made and lying about: on the floor and on the piles
};

struct Milestone {
    double time = 0;          // game seconds played
    std::string what;         // "first point", "region 1", "whole inn"
    double calendar = 0;      // game seconds played and the breaks between sittings before it
};

// What the autopilot's hands tapped on panels.
struct PanelTaps {
    uint64_t levelUps = 0, looks = 0, boosters = 0, vips = 0, adsRefused = 0;
};

struct SimReport {
    static constexpr size_t Sources = CashBook::Sources;

    uint64_t seed = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    uint64_t steps = 0;
    uint64_t arrived = 0, served = 0, goneHome = 0;   // guests made, checked in, sent home
    std::array<uint64_t, Sources> income{};           // made by each source, collected or not
    uint64_t spent = 0;                               // paid into upgrade points
    uint64_t rewards = 0;                             // paid by inn levels reached
    uint64_t boostersBought = 0;                      // cash paid for boosters
    std::string persona;                              // how the autopilot played (Persona.h)
    uint64_t sittings = 1;                            // the game started this many times
    double breakSeconds = 0;                          // closed between sittings, in all
    PanelTaps panels;
    uint64_t cashAtStart = 0, cashAtEnd = 0;
    LooseCash uncollected;                            // at the end
    uint32_t levelAtEnd = 0;
    std::vector<std::string> owned;                   // "id lv" at the end
    std::vector<Purchase> purchases;
    std::vector<Sample> samples;
    std::vector<Milestone> milestones;
    uint64_t errands = 0;                             // the autopilot started
    uint64_t stuck = 0;                               // errands the autopilot gave up
    uint64_t forStaff = 0;                            // chores it did that hired staff cover
    // Ads as the player sat through them: full-screen ads played to their end (rewarded among
    // them), closed early, the rewards the game granted by placement, what the networks earned.
    uint64_t adsWatched = 0, rewardedAdsWatched = 0, adsClosedEarly = 0;
    std::map<std::string, uint64_t> rewardsGranted;
    double adRevenue = 0;                             // USD
    std::string stateHash;                            // hex; the saved progress and the guests at the end
    std::string ended;                                // why the run stopped

    // The longest stretch without a purchase (from the start, or from the one before): how long a
    // shown point waited for the cash it needed. `before` is the purchase that ended it.
    double LongestWait(std::string* before = nullptr) const;
    // The economy targets against this run: "first point 00:27 (within 01:30: ok), ...".
    std::string Targets() const;
    bool TargetsMet() const;

    double SpeedUp() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
    uint64_t IncomeTotal() const;
    const Milestone* Find(const std::string& what) const;

    void WriteJson(const std::filesystem::path& file) const;   // throws std::runtime_error naming the file
    void WriteSvg(const std::filesystem::path& file) const;
    std::string Svg() const;
};

// "mm:ss" (or "h:mm:ss" past an hour) of game seconds.
std::string Clock(double seconds);

}  // namespace frontend
