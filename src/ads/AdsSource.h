#pragma once
// What the ads facade (AdsManager) asks of whoever serves the advertisements: whether each kind is
// ready, and showing it. A source calls `closed` exactly once per show it accepted; it reports
// newly loaded rewarded videos and banner height changes through the facade
// (AdsManager::RewardVideoAvailable, AdsManager::BannerHeightChanged). The facade keeps the
// callers' guarantees on top of it, so a source needs to get only its own part right.
#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace Tesk::Api::Ads {

class AdsSource {
public:
    virtual ~AdsSource() = default;

    virtual bool HasRewardVideo() = 0;   // may start a load
    // Shows a ready rewarded video; `earned` when the player earned the reward, then `closed`.
    virtual void ShowRewardVideo(const std::string& placement, std::function<void()> earned,
                                 std::function<void()> closed) = 0;
    virtual bool HasInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placement, bool forceShow, std::function<void()> closed) = 0;
    virtual bool HasAOA() = 0;
    virtual bool AoaOpenEnable() = 0;
    virtual bool AoaOpenFirstInstallEnable() = 0;
    virtual void ShowAOA(const std::string& placement, std::function<void()> closed) = 0;

    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsBannerOnBottom() = 0;
    virtual float BannerHeight() = 0;
    virtual bool IsAdShowing() = 0;

    // A source that decides by itself (the ads policy) is handed every request, ready or not,
    // and gives the not-ready answers itself (the notice, the closes at once); the facade still
    // keeps each callback to its once.
    virtual bool DecidesShows() const { return false; }
    virtual void RequestRewardVideo(const std::string& placement, std::function<void()> earned, std::function<void()> closed,
                                    bool /*showMsgAdNotReady*/) {
        ShowRewardVideo(placement, std::move(earned), std::move(closed));
    }
    virtual void SetLogEnable(bool) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void Begin(engine::Component& /*owner*/) {}   // once installed: start-up routines run on `owner`
};

}  // namespace Tesk::Api::Ads
