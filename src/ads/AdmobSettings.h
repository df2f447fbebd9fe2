#pragma once
// AdMob's settings asset (data/resources/AdmobSettings/AdmobSettings.json), with what only the
// policy and the AdMob adapter read: consent (EnableUMP), the ad log, test ads and devices, the
// collapsible banner, rewarded interstitials and the play count before interstitials.
// UseTestAd swaps every unit id for AdMob's published sample ids.
#include <vector>

#include "ads/NetworkSettings.h"
#include "ads/SettingsAsset.h"

namespace Tesk::Api::Ads {

class AdmobSettings : public NetworkSettings, public SettingsAsset<AdmobSettings> {
public:
    static std::string MissingError() { return "[Ads] AdmobConfig file not found at Resources/"; }

    bool TrackingPrefixWidthAds = false;
    bool EnableUMP = true;
    bool EnableLog = false;
    bool UseTestAd = false;
    std::string appID_android, appID_iOS;
    int64_t AoaShowBeforeSceneIdx = 1;
    bool useNativeAd = true;
    std::string nativeId_Android, nativeId_iOS;
    bool PreloadNativeAd = true;
    bool useBannerCollapsible = true;
    bool CollapsibleFallbackEnable = false;
    bool CollapsibleAutoRefresh = false;
    int64_t CollapsibleReloadInterval = 30;
    int64_t InterFromPlayTimes = 0;   // stored as 32-bit unsigned
    bool useRewardInterstitialAd = false;
    std::string rewardInterID_android, rewardInterID_iOS;
    std::vector<std::string> testDevices;

    std::string AppID() const;
    std::string AOAID() const override;
    std::string BannerID() const override;
    std::string MRecID() const override;
    std::string InterstitialID() const override;
    std::string RewardID() const override;
    std::string RewardInterID() const override;
    bool UseRewardedInterstitialAd() const override { return useRewardInterstitialAd && !RewardInterID().empty(); }
    void SetUseRewardedInterstitialAd(bool v) override { useRewardInterstitialAd = v; }
    // With a banner id too (UseBannerAd), as the banner itself: the raw switch would turn a
    // collapsible banner on for a network that has no banner unit.
    bool UseBannerCollapsible() const { return UseBannerAd() && useBannerCollapsible; }
    void SetUseBannerCollapsible(bool v) { useBannerCollapsible = v; }
    const std::vector<std::string>& TestDevices();

    void Load(const nlohmann::ordered_json& json, const std::string& file);
};

}  // namespace Tesk::Api::Ads
