#pragma once
// The AdMob adapter. Created by the ads policy, it starts AdMob: first, when EnableUMP, the
// consent phase (game time frozen under the "consent" reason and the mask held, both released
// when it ends whatever happens): the consent information is updated; an update error leaves
// AdMob unstarted for the run; otherwise the form is shown when required, and once it is
// dismissed with consent that lets ads be requested, the consent status is saved ("GDPR" in the
// progress store, which the policy waits for) and the SDK starts. Slots, once the SDK has
// started: app-open, interstitial, rewarded video, rewarded interstitial, banner. Every event
// reports the network `admob`. The collapsible banner draws a new request id only after the
// reload interval has passed since it last showed.
#include "ads/AdmobSettings.h"
#include "ads/MediationAdapter.h"

namespace services {
class UserMessagingPlatform;
}

namespace Tesk::Api::Ads {

class AdmobMediation : public MediationAdapter {
public:
    float lastCollapsibleShownTime = -1000;   // game clock

    AdmobMediation(AdmobSettings& settings, services::SimulatedAdNetwork& network, services::UserMessagingPlatform& consent);
    ~AdmobMediation() override;

    void Start();   // after the policy has set the events
    void ShowBanner(const std::string& placement) override;
    void ShowBanner(const std::string& placement, bool loadCollapsible);
    void SetCollapsibleBannerAutoRefresh(bool value);
    bool ConsentPhase() const { return maskToken != 0; }

protected:
    void OnSdkStarted() override;
    void CreateSlots() override;

private:
    void GatherConsent();
    void EndConsentPhase();
    AdmobSettings& admob;
    services::UserMessagingPlatform& consent;
    int maskToken = 0;
    bool frozen = false;
};

}  // namespace Tesk::Api::Ads
