/*
 * Declares the `--ads` option and, once the command line is parsed, turns its text into the ad
 * network settings for the run.
 */
#include "frontend/headless/AdsOption.h"

#include "services/AdNetworkSettings.h"

namespace frontend {

void AddAdsOption(CLI::App& app, std::string& choice) {
    // CLI11 keeps a reference to choice and writes it during the parse, so the string must outlive
    // that.
    app.add_option("--ads", choice,
                   "How the simulated ad networks behave: off, or keys fill, fail, showfail (0..1), latency, start, length "
                   "(seconds), revenue (USD), thread (worker|main) as k=v,k=v, or a JSON file of them")
        ->type_name("SETTINGS")
        ->default_str("$BRUMALO_ADS, else <data>/server/AdNetworks.json");
}

bool ChooseAds(const std::string& choice, std::ostream& err) {
    std::string error;
    // On failure ChooseForRun is not reached, so a bad value changes no settings.
    auto settings = services::AdNetworkSettings::ForRun(choice, error);
    if (!settings) {
        err << "brumalo: --ads: " << error << "\n";
        return false;
    }
    services::AdNetworkSettings::ChooseForRun(*settings);
    return true;
}

}  // namespace frontend
