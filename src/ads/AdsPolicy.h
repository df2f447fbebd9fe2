#pragma once
// The ads policy: which network serves each format, when an interstitial or an app-open ad may
// show, what a return from the background shows, and every adapter callback turned into the
// analytics events of the tracking facade. It serves the ads facade (AdsManager::SetSource) in
// the shipped game; every value that shapes it can be overridden from remote configuration.
//
//   created          the remote keys registered (each answer applied when it comes)
//   Start()          waits (game clock) until "admob_UMP_enable" has answered or 5 s have passed;
//                    starts AdMob (with consent when EnableUMP); waits for the saved consent
//                    ("GDPR") when EnableUMP; starts MAX and sets which slots request by themselves
//   serving          interstitials under capping (time since the last interstitial and since the
//                    last rewarded ad) and the play count; rewarded video on MAX first, then
//                    AdMob; the app-open ad on the network HasAOA chose; loads routed between
//                    the networks after each close or failure
//   the ad phase     a full-screen ad being started or shown: IsAdShowing, the mask ("ADS") held
//                    under the policy's own token, released 0.15 s (real time) after the ad ends
//
// Mends kept here: a network's remote switches are registered only for formats it serves, so an
// unused network's default (ironSource's false) can neither win the key nor destroy the banner;
// the app-open completion goes only to the network that HasAOA chose, so the caller hears once;
// the collapsible-banner switch counts only with a banner id (UseBannerAd), like the banner.
// Tests: tests/ads/AdsPolicyTest.cpp, tests/scenarios/AdsScenarioTest.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdSlotFormat.h"
#include "ads/AdmobMediation.h"
#include "ads/AdsSource.h"
#include "ads/MaxMediation.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/UiEvent.h"

namespace services {
class AdNetworks;
}
namespace Tesk {
class RemoteConfig;
}

class AdsPolicy : public Tesk::Api::Ads::AdsSource {
public:
    using Mediation = Tesk::Api::Ads::Mediation;
    using AdSlotFormat = Tesk::Api::Ads::AdSlotFormat;
    using Action = std::function<void()>;
    static constexpr float RemoteWait = 5;        // game seconds at most before starting without remote answers
    static constexpr float PhaseEndDelay = 0.15f;  // real seconds
    static constexpr float ResumeCheckDelay = 0.2f;

    engine::ui::UiEvent<> onRewardInterAvailable;
    float lastRewardShowAtTime = 0;   // game clock
    float lastInterShowAtTime = 0;
    std::string currentPlacement, currentBannerPlacement, currentMRecPlacement;
    bool adsResumeEnable = true;
    int64_t adsResumeFromPlayedTime = 0;
    int64_t adsResumeCapping = 0;    // seconds
    double lastPauseTime = 0;        // wall-clock seconds
    bool isAdShowing = false;
    int remoteFetchRemaining = 0;
    bool AdsRemoteConfigFetched = false;

    explicit AdsPolicy(services::AdNetworks& networks);
    ~AdsPolicy() override;

    void RegisterRemoteKeys(Tesk::RemoteConfig& config);
    engine::Routine Start();   // run by the facade's component
    void InitializeMediation();

    // AdsSource
    bool DecidesShows() const override { return true; }
    bool HasRewardVideo() override;
    void ShowRewardVideo(const std::string& placement, Action earned, Action closed) override;
    void RequestRewardVideo(const std::string& placement, Action earned, Action closed, bool showMsgAdNotReady) override;
    bool HasInterstitial() override;
    void ShowInterstitial(const std::string& placement, bool forceShow, Action closed) override;
    bool HasAOA() override;
    bool AoaOpenEnable() override;
    bool AoaOpenFirstInstallEnable() override;
    void ShowAOA(const std::string& placement, Action closed) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsBannerOnBottom() override;
    float BannerHeight() override;
    bool IsAdShowing() override { return isAdShowing; }
    void SetLogEnable(bool enable) override;
    void OnApplicationPause(bool paused) override;
    void Begin(engine::Component& owner) override;

    // centerPos in screen pixels; size in pixels, or none for the standard medium rectangle.
    void ShowMRec(const std::string& placement, engine::Vector2 centerPos, std::optional<engine::Vector2> size = std::nullopt);
    void HideMRec();
    void DestroyMRec();
    bool HasRewardInterstitial();
    void ShowRewardInterstitial(const std::string& placement, Action onSuccess, Action onClosed, bool showMsgAdNotReady);
    bool AOAResumeEnable();
    bool InterResumeEnable();
    bool IsAOAShowing();
    void DestroyAOA();
    float GetBannerHeightEstimate();
    bool InterCappingReady();
    bool InterPlayTimesReady();
    void ShowDebugger();

    bool MediationStarted() const { return started; }   // past the wait for remote answers
    Tesk::Api::Ads::AdmobMediation* Admob() { return admob.get(); }
    Tesk::Api::Ads::MaxMediation* Max() { return max.get(); }
    services::AdNetworks& Networks() { return networks; }

private:
    void InitializeSide(Tesk::Api::Ads::MediationAdapter& adapter, const Tesk::Api::Ads::NetworkSettings* settings);
    void Subscribe(Tesk::Api::Ads::MediationAdapter& adapter);
    void SetUpAutoRequests();
    engine::Routine WaitForConsentThenMax();
    void OnShowAdStart();
    void OnShowAdFinished();
    void CheckShowAdResume();
    Tesk::Api::Ads::NetworkSettings* FirstUsingInterstitials();
    void Say(const std::string& line) const;   // "[Ads] ..." on the debug channel

    // Handlers of the adapters' events.
    void OnAdPaid(const services::AdRevenue& revenue, AdSlotFormat format, const std::string& placement);
    void LoadBannerMediation(Mediation network, const std::string& placement);
    void LoadInterMediation(Mediation last, const std::string& placement);
    void LoadRewardVideoMediation(Mediation last, const std::string& placement);
    void LoadMRecMediation(Mediation network, const std::string& placement);
    void OnInterEligible();

    // Remote keys: the counter, the default and the typed read that applies the answer.
    template <class T>
    void Fetch(Tesk::RemoteConfig& config, const char* key, T defaultValue, std::function<void(T)> apply);

    services::AdNetworks& networks;
    std::unique_ptr<Tesk::Api::Ads::AdmobMediation> admob;
    std::unique_ptr<Tesk::Api::Ads::MaxMediation> max;
    int maskToken = 0;
    int phase = 0;            // which ad phase a deferred finish belongs to
    int resumeMaskToken = 0;
    bool started = false;
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};
