#include "ads/AdsBoot.h"

#include <memory>

#include "ads/AdStageView.h"
#include "ads/AdsManager.h"
#include "ads/AdsPolicy.h"
#include "app/UserData.h"
#include "engine/Log.h"
#include "services/AdNetworks.h"
#include "tesk/TimeFreeze.h"
#include "tesk/Yielder.h"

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

bool AdsBoot::Installed() { return AdsManager::Initialized() && AdsManager::Instance()->Source().DecidesShows(); }

void AdsBoot::StartAppOpenAtStart() {
    if (Installed()) AdsManager::Instance()->StartRoutine(AppOpenAtStart());
}

engine::Routine AdsBoot::AppOpenAtStart() {
    auto* ads = AdsManager::Instance();
    auto& policy = static_cast<AdsPolicy&>(ads->Source());
    float waited = 0;
    while (!ads->HasAOA() && waited < WaitForAOA) {
        co_await Yielder::WaitRealtime(0.1f);
        // The networks' own start (the wait for remote answers, the consent form) is not counted.
        if (policy.MediationStarted() && TimeFreeze::Holds(TimeFreeze::Consent) == 0) waited += 0.1f;
    }
    const bool wanted = UserData::FirstInstall() ? ads->AoaOpenFirstInstallEnable() : ads->AoaOpenEnable();
    if (wanted) {
        auto closed = std::make_shared<bool>(false);
        ads->ShowAOA("AppOpen", [closed] { *closed = true; });
        while (!*closed) co_await Yielder::WaitRealtime(0.05f);
    }
    ads->ShowBanner("home");
}

}  // namespace Tesk::Api::Ads
