#pragma once
// What the AdMob and MAX adapters share: the slots of one network, the has / show / hide /
// destroy / request operations the policy calls, and the events it listens to. Calls that need
// a slot made before the network's SDK has started are queued (callOnAvailable) and replayed in
// order once the slots exist; after that a call for a slot that does not exist does nothing.
// A slot exists only for a format in use; an app-open slot also needs app-open at start (not
// ruled out by the first run) or on resume.
// Events go to one listener, the ads policy, which sets them before the adapter starts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdSlotFormat.h"
#include "ads/BannerSlot.h"
#include "ads/FullScreenSlot.h"
#include "ads/MRecSlot.h"
#include "ads/Mediation.h"
#include "ads/NetworkSettings.h"
#include "services/AdKind.h"

namespace services {
class SimulatedAdNetwork;
}

namespace Tesk::Api::Ads {

struct AdapterEvents {
    using Network = std::function<void(Mediation)>;
    using Request = std::function<void(Mediation, std::string placement)>;
    using Plain = std::function<void()>;
    using Failure = std::function<void(AdSlotFormat, std::string message)>;

    std::function<void(Mediation, float)> onBannerChanged;
    Request onBannerNewRequest, onMRecNewRequest, onInterNewRequest, onRewardVideoNewRequest;
    Network onBannerDisplayed, onMRecDisplayed, onInterDisplayed, onRewardVideoDisplayed, onRewardInterDisplayed, onAOADisplayed;
    Plain onAdClicked, onInterClicked, onAOALoaded, onInterLoaded, onRewardVideoLoaded, onRewardInterLoaded;
    Failure onInterFailedToLoad, onRewardVideoFailedToLoad, onRewardInterFailedToLoad, onAdFailedToLoad, onAdFailedToShow;
    std::function<void(services::AdRevenue, AdSlotFormat, std::string placement)> onAdPaid;
};

class MediationAdapter {
public:
    using Action = std::function<void()>;

    AdapterEvents events;
    std::shared_ptr<FullScreenSlot> aoa, interstitial, rewardVideo, rewardInter;
    std::shared_ptr<BannerSlot> banner;
    std::shared_ptr<MRecSlot> mrec;
    bool sdkInitCompleted = false;
    std::vector<Action> callOnAvailable;

    MediationAdapter(Mediation mediation, std::string sponsor, NetworkSettings& settings, services::SimulatedAdNetwork& network);
    virtual ~MediationAdapter() = default;
    MediationAdapter(const MediationAdapter&) = delete;
    MediationAdapter& operator=(const MediationAdapter&) = delete;

    Mediation Network() const { return mediation; }
    bool HasAOA() { return aoa && aoa->IsAvailable(); }
    bool HasInterstitial() { return interstitial && interstitial->IsAvailable(); }
    bool HasRewardVideo() { return rewardVideo && rewardVideo->IsAvailable(); }
    bool HasRewardInterstitial() { return rewardInter && rewardInter->IsAvailable(); }
    void ShowAOA(const std::string& placement, Action callback);
    void DestroyAOA();
    virtual void ShowBanner(const std::string& placement);
    void HideBanner();
    void DestroyBanner();
    float BannerHeight() { return banner ? banner->BannerHeight() : 0; }
    float BannerHeightEstimate() const { return banner ? banner->BannerHeightEstimate() : 0; }
    bool ShowBannerOnBottom() const { return settings.showBannerOnBottom; }
    void ShowMRec(const std::string& placement);
    void ShowMRec(const std::string& placement, engine::Vector2 centerPx, std::optional<engine::Vector2> sizePx);
    void HideMRec();
    void DestroyMRec();
    int MRecHeight() const { return mrec && mrec->IsLoaded() ? mrec->adHeight : 0; }   // points
    void SetMRecAutoRequest(bool value);
    void ShowInterstitial(const std::string& placement, Action onAdClosed);
    void ShowRewardVideo(const std::string& placement, Action onGetRewardSuccess, Action onAdClosed);
    void ShowRewardInterstitial(const std::string& placement, Action onGetRewardSuccess, Action onAdClosed);
    void RequestInterstitial();
    void RequestRewardVideo();
    void SetBannerAutoRequest(bool value);
    void SetInterAutoRequest(bool value);
    void SetRewardVideoAutoRequest(bool value);
    void SetRewardInterAutoRequest(bool value);
    void SetLogEnable(bool enable);
    // What the network reports as the last one serving, in a new-request event of `format`.
    virtual Mediation NewRequestNetwork(AdSlotFormat format, bool closeAd) const;

protected:
    void StartSdk();                 // the network's SDK; the slots come once it has started
    virtual void OnSdkStarted();     // logs, then the slots a frame later
    virtual void CreateSlots() = 0;  // in the network's order
    void WhenReady(Action call);     // now, or queued until the slots exist
    void MakeAOA(bool firstRun);
    void MakeFullScreen(std::shared_ptr<FullScreenSlot>& slot, AdSlotFormat format, const std::string& id);
    void MakeBanner(BannerSize size);
    void MakeMRec();
    void Wire(AdSlot& slot);
    bool EnableLog() const;
    std::string Prefix() const;      // "[Ads.Admob] " or "[Ads.Max] "
    // `work` on the main thread through the executor (from any thread), unless this adapter is gone by then.
    void OnMain(Action work);

    Mediation mediation;
    std::string sponsor;
    NetworkSettings& settings;
    services::SimulatedAdNetwork& network;
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
    engine::Vector2 cacheCenterPos{0, 0};   // the last medium-rectangle geometry
    std::optional<engine::Vector2> cacheSize;
};

}  // namespace Tesk::Api::Ads
