#pragma once
// How the simulated ad networks behave, for every network of the run: set by `--ads`, which takes
// "off" (no network answers at all), a list "fill=0.8,latency=1.5,fail=0.1", or a JSON file of the
// same keys; else the shipped <data>/server/AdNetworks.json; else these defaults.
//
//   fill      0..1   share of answered requests that bring an ad (the rest: "3_No fill")
//   fail      0..1   share of requests that fail outright ("0_Internal error"), drawn first
//   latency   s      how long a load takes
//   start     s      how long a network's SDK takes to start, and the consent service to answer
//   length    s      how long a full-screen ad plays (the rewarded countdown)
//   showfail  0..1   share of shows that fail ("1_Ad failed to show")
//   revenue   USD    what one full-screen impression earns (a banner a tenth of it)
//   thread    worker|main  where callbacks arrive (worker: a thread of their own, as the SDKs do)
//
// Times are the engine's real clock, which headless runs advance by the frame time, so a run and
// its draws repeat exactly under its seed. Parse errors name the key and say what it takes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct AdNetworkSettings {
    static constexpr std::string_view Variable = "BRUMALO_ADS";   // like --ads, for scripts and tests

    bool off = false;
    double fill = 0.9;
    double fail = 0.05;
    double latency = 1.5;
    double start = 0.5;
    double length = 5;
    double showFail = 0;
    double revenue = 0.012;
    bool workerThread = true;

    // "off", a key list or a file path; nullopt and `error` said when it does not read.
    static std::optional<AdNetworkSettings> Parse(std::string_view choice, std::string& error);
    static std::optional<AdNetworkSettings> ReadFile(const std::filesystem::path& file, std::string& error);
    static std::filesystem::path ShippedFile();   // <data>/server/AdNetworks.json
    // The run's settings: what was chosen (the flag, else the variable), else the shipped file.
    static std::optional<AdNetworkSettings> ForRun(std::string_view choice, std::string& error);
    std::string Describe() const;   // "fill=0.9,fail=0.05,..." or "off"

    // What this engine's networks follow, chosen by the command line before they are made;
    // until chosen, the shipped file (else the defaults).
    static void ChooseForRun(const AdNetworkSettings& settings);
    static AdNetworkSettings ForThisRun();
};

}  // namespace services
