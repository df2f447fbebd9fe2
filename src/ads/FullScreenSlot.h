#pragma once
// The slots of full-screen formats: app-open, interstitial, rewarded video and rewarded
// interstitial, of either network. Show plays a ready ad and keeps the close action for its
// close (or its failure to show); with none ready it runs the close action at once, saying so.
// A rewarded kind also keeps the success action and runs it, once, when the network grants the
// reward ("OnEarnedReward successfully."), which comes before the close. App-open and rewarded
// interstitial slots request by themselves from creation; the others when told.
#include "ads/AdSlot.h"

namespace Tesk::Api::Ads {

class FullScreenSlot : public AdSlot {
public:
    FullScreenSlot(std::string sponsor, AdSlotFormat format, std::string id, bool enableLog, services::SimulatedAdNetwork& network);

    void Show(const std::string& placement, Action onClosed);                         // app-open, interstitial
    void Show(const std::string& placement, Action onRewardSuccess, Action onClosed);  // rewarded kinds

    Action onRewardSuccess;

private:
    void Play();
};

}  // namespace Tesk::Api::Ads
