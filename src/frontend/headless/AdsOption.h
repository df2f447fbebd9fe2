#pragma once
// `--ads`: how the simulated ad networks behave in this run ("off", "fill=0.8,latency=1.5,fail=0.1"
// or a JSON file of those keys; default $BRUMALO_ADS, else <data>/server/AdNetworks.json).
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

namespace frontend {

void AddAdsOption(CLI::App& app, std::string& choice);
// Sets the run's networks from `choice`; false (with the reason said on `err`) when it does not read.
bool ChooseAds(const std::string& choice, std::ostream& err);

}  // namespace frontend
