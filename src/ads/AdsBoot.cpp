/*
 * Puts the ad stage up and hands the ads facade its policy, unless the run has its networks off;
 * the stage comes first so that the networks have somewhere to show ads when the policy begins.
 */
#include "ads/AdsBoot.h"

#include <memory>

#include "ads/AdStageView.h"
#include "ads/AdsManager.h"
#include "ads/AdsPolicy.h"
#include "engine/Log.h"
#include "services/AdNetworks.h"

namespace Tesk::Api::Ads {

void AdsBoot::Install() {
    auto& networks = services::AdNetworks::Instance();
    if (networks.Settings().off) {
        engine::Log::Debug("[Ads] the ad networks are off for this run: no ad will show");
        return;
    }
    AdStageView::Instance();
    AdsManager::Instance()->SetSource(std::make_unique<AdsPolicy>(networks));
}

// Initialized() guards the rest, so asking early just answers false.
bool AdsBoot::Installed() { return AdsManager::Initialized() && AdsManager::Instance()->Source().DecidesShows(); }

}  // namespace Tesk::Api::Ads
