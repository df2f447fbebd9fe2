/*
 * Builds one set of simulated ad services per engine and passes the frame's time to both networks.
 */
#include "services/AdNetworks.h"

#include "engine/Engine.h"
#include "engine/Random.h"

namespace services {

AdNetworks& AdNetworks::Instance() { return engine::Engine::Instance().slots().Get<AdNetworks>(); }

// Members initialise in declaration order: admob must stay declared before consent and review,
// which dereference it.
AdNetworks::AdNetworks()
    : settings(AdNetworkSettings::ForThisRun()),
      admob(std::make_unique<SimulatedAdNetwork>(AdmobName, settings, engine::Random::Seed(), stage)),
      max(std::make_unique<SimulatedAdNetwork>(MaxName, settings, engine::Random::Seed(), stage)),
      consent(*admob, stage),
      review(*admob, stage) {}

void AdNetworks::Pump(double now) {
    admob->Pump(now);
    max->Pump(now);
}

}  // namespace services
