#include "frontend/headless/AdsOption.h"

#include "services/AdNetworkSettings.h"

namespace frontend {

void AddAdsOption(CLI::App& app, std::string& spec) {
    app.add_option("--ads", spec,
                   "How the simulated ad networks behave: off, or keys fill, fail, showfail (0..1), latency, start, length "
                   "(seconds), revenue (USD), thread (worker|main) as k=v,k=v, or a JSON file of them")
        ->type_name("SPEC")
        ->default_str("$BRUMALO_ADS, else <data>/server/AdNetworks.json");
}

bool ChooseAds(const std::string& spec, std::ostream& err) {
    std::string error;
    auto settings = services::AdNetworkSettings::ForRun(spec, error);
    if (!settings) {
        err << "brumalo: --ads: " << error << "\n";
        return false;
    }
    services::AdNetworkSettings::ChooseForRun(*settings);
    return true;
}

}  // namespace frontend
