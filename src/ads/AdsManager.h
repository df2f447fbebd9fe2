#pragma once
// The one place where the game and the framework's screens ask for advertising. Whatever serves
// the ads (an AdsSource: the ads policy, AdsPolicy, installed at boot; with `--ads off`, and until
// then, NoAds, which never has one ready), every request keeps its caller's guarantee:
// - ShowRewardVideo: onSuccess runs at most once, and only when the player earned the reward;
//   onClosed runs exactly once, when the ad closes or cannot be shown. With no rewarded video
//   ready, onSuccess never runs, the notice "AD NOT AVAILABLE!" (not as an error) is shown when
//   showMsgAdNotReady, and onClosed runs at once.
// - ShowInterstitial and ShowAOA: the callback runs exactly once, at once when nothing is shown.
// Either callback may be empty. A placement ("AppOpen", "AppResume", "home", "levelup", "offer",
// "upgrade_room", "home_gift") names where the ad is asked for; it only reaches the log.
// A process-wide singleton that survives scene loads; PauseInsideApp is kept per engine.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdsSource.h"
#include "ads/Mediation.h"
#include "engine/ui/UiEvent.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

class AdsManager : public Tesk::SingletonBehaviourDontDestroy<AdsManager> {
public:
    using Mediation = Tesk::Api::Ads::Mediation;
    static constexpr const char* AdNotAvailable = "AD NOT AVAILABLE!";

    engine::ui::UiEvent<> onRewardVideoAvailable;                  // a rewarded video became ready
    engine::ui::UiEvent<Mediation, float> onBannerHeightChanged;   // the banner was loaded, shown, hidden or removed

    // Set by code that itself sends the app to the background, so that the return shows no ad.
    static bool PauseInsideApp();
    static void SetPauseInsideApp(bool value);

    void ShowRewardVideo(const std::string& placement, std::function<void()> onSuccess, std::function<void()> onClosed,
                         bool showMsgAdNotReady);
    bool HasRewardVideo();
    void ShowInterstitial(const std::string& placement, std::function<void()> callback, bool forceShow);
    void ShowAOA(const std::string& placement, std::function<void()> callback);
    bool HasAOA();
    bool AoaOpenEnable();
    bool AoaOpenFirstInstallEnable();
    void ShowBanner(const std::string& placement);
    void HideBanner();
    void DestroyBanner();
    bool IsBannerOnBottom();   // also true without a banner
    float GetBannerHeight();   // 0 without a banner
    bool IsAdShowing();        // a full-screen ad is being started or shown
    void SetLogEnable(bool on);
    bool LogEnabled() const { return logEnable; }
    // Rewards granted (onSuccess run) in this run, by placement.
    const std::map<std::string, uint64_t>& RewardsGranted() const { return rewardsGranted; }
    // The app goes to the background (true) or comes back (false); the desktop's window says so.
    void OnApplicationPause(bool paused);

    // What the source reports.
    void RewardVideoAvailable();
    void BannerHeightChanged(Mediation mediation, float height);
    // Who serves the ads: NoAds from creation on; the boot puts the policy, tests theirs.
    // A new source's start-up routines run on this component (Begin); the old one's are stopped.
    void SetSource(std::unique_ptr<Tesk::Api::Ads::AdsSource> source);
    Tesk::Api::Ads::AdsSource& Source();

protected:
    void OnAwake() override;
    void OnUpdate() override;

private:
    void Say(std::string_view line) const;   // "[Ads] ..." while the log is on
    std::unique_ptr<Tesk::Api::Ads::AdsSource> source;
    bool logEnable = false;
    std::map<std::string, uint64_t> rewardsGranted;
};
