#pragma once
// ironSource's settings asset (data/resources/ISSettings/ISSettings.json): kept for its remote
// switches, but no ironSource adapter exists, so every format answers not in use. Its banner and
// interstitial ids are fixed texts.
#include "ads/NetworkSettings.h"
#include "ads/SettingsAsset.h"

namespace Tesk::Api::Ads {

class ISSettings : public NetworkSettings, public SettingsAsset<ISSettings> {
public:
    static std::string MissingError() { return "[Ads] ISSettings file not found at Resources/"; }

    bool UseVersion770 = false;
    std::string appKey_android, appKey_iOS;
    bool useBannerCollapsible = false, showMRecOnBottom = false;
    int64_t MRecSize = 0;

    std::string BannerID() const override { return "Banner"; }
    std::string InterstitialID() const override { return "Interstitial"; }
    bool UseAOAAd() const override { return false; }
    bool AoaOpenEnable() const override { return false; }
    bool AoaOpenFirstInstallEnable() const override { return false; }
    bool AoaResumeEnable() const override { return false; }
    bool UseInterstitialAd() const override { return false; }
    bool UseRewardedVideoAd() const override { return false; }
    bool UseBannerAd() const override { return false; }
    bool UseMRecAd() const override { return false; }
    bool InterResumeEnable() const override { return false; }

    void Load(const nlohmann::ordered_json& json, const std::string& file);
};

}  // namespace Tesk::Api::Ads
