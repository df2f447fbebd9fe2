#pragma once
// The AppLovin MAX adapter: starts its SDK when the policy starts it (the SDK key is never
// logged); slots, once started: app-open, interstitial, rewarded video, banner. Events report
// `appLovin`, except a new request for an interstitial or a rewarded video, which reports `admob`
// after a closed ad and `appLovin` after a failure, so that the policy's routing keeps loads on
// MAX after a show and moves them to AdMob after a MAX failure.
#include "ads/MaxSettings.h"
#include "ads/MediationAdapter.h"

namespace Tesk::Api::Ads {

class MaxMediation : public MediationAdapter {
public:
    MaxMediation(MaxSettings& settings, services::SimulatedAdNetwork& network);
    void Start();
    void ShowDebugger();
    Mediation NewRequestNetwork(AdSlotFormat format, bool closeAd) const override;

protected:
    void OnSdkStarted() override;
    void CreateSlots() override;

private:
    MaxSettings& max;
};

}  // namespace Tesk::Api::Ads
