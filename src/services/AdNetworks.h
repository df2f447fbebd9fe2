#pragma once
// The run's simulated advertising world, one per engine: the settings every network follows
// (AdNetworkSettings), the two networks ("admob", "applovin"), the consent and review services,
// and the stage they show things on (set by the ads layer; none headless until it is set).
// Made on first use with the run's seed (engine::Random's), so set the seed first.
#include <memory>

#include "services/AdNetworkSettings.h"
#include "services/InAppReviewService.h"
#include "services/SimulatedAdNetwork.h"
#include "services/UserMessagingPlatform.h"

namespace services {

class AdStage;

class AdNetworks {
public:
    static constexpr const char* AdmobName = "admob";
    static constexpr const char* MaxName = "applovin";

    static AdNetworks& Instance();   // the current engine's

    // Before the ads start: how the networks behave (the run's --ads).
    void Configure(const AdNetworkSettings& s) { settings = s; }
    const AdNetworkSettings& Settings() const { return settings; }
    AdNetworkSettings& EditSettings() { return settings; }   // tests change behaviour mid-run
    void SetStage(AdStage* s) { stage = s; }
    AdStage* Stage() const { return stage; }

    SimulatedAdNetwork& Admob() { return *admob; }
    SimulatedAdNetwork& Max() { return *max; }
    UserMessagingPlatform& Consent() { return consent; }
    InAppReviewService& Review() { return review; }

    void Pump(double now);   // both networks; once per frame

    AdNetworks();

private:
    AdNetworkSettings settings;
    AdStage* stage = nullptr;
    std::unique_ptr<SimulatedAdNetwork> admob, max;
    UserMessagingPlatform consent;
    InAppReviewService review;
};

}  // namespace services
