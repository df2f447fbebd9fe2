/*
 * Drives the MAX side of the shared adapter: Start logs the ad units and starts the SDK, and the
 * base class later calls back to make the slots. Slots are made only for formats the settings turn
 * on, the full-screen ones before the banner and the medium rectangle.
 */
#include "ads/MaxMediation.h"

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/Log.h"

namespace Tesk::Api::Ads {

MaxMediation::MaxMediation(MaxSettings& s, services::SimulatedAdNetwork& net) : MediationAdapter(Mediation::appLovin, "Max", s, net), max(s) {}

void MaxMediation::Start() {
    engine::Log::Debug(fmt::format("[Ads.Max] SDK Initializing version={0} log={1}", "sim-1.0", EnableLog()));
    engine::Log::Debug(fmt::format("[Ads.Max] units: aoa={0} banner={1} interstitial={2} rewarded={3}", max.AOAID(), max.BannerID(),
                                   max.InterstitialID(), max.RewardID()));
    StartSdk();
}

void MaxMediation::OnSdkStarted() {
    engine::Log::Debug("[Ads.Max] MAX SDK Initialized");
    // The base call schedules CreateSlots and the replay of queued calls; without it no slot would
    // exist.
    MediationAdapter::OnSdkStarted();
}

void MaxMediation::CreateSlots() {
    MakeAOA(UserData::FirstInstall());
    if (max.UseInterstitialAd()) MakeFullScreen(interstitial, AdSlotFormat::Inter, max.InterstitialID());
    if (max.UseRewardedVideoAd()) MakeFullScreen(rewardVideo, AdSlotFormat::Reward, max.RewardID());
    if (max.UseBannerAd()) MakeBanner(max.Size());
    MakeMRec();
}

Mediation MaxMediation::NewRequestNetwork(AdSlotFormat format, bool closeAd) const {
    if (format == AdSlotFormat::Inter || format == AdSlotFormat::Reward) return closeAd ? Mediation::admob : Mediation::appLovin;
    return Mediation::appLovin;
}

void MaxMediation::ShowDebugger() {
    // Waits in the queue if asked for before the slots exist.
    WhenReady([] { engine::Log::Debug("[Ads.Max] Mediation debugger: the simulated networks have no debugger; see --ads"); });
}

}  // namespace Tesk::Api::Ads
