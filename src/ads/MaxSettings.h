#pragma once
// AppLovin MAX's settings asset (data/resources/MaxSettings/MaxSettings.json). The SDK key is
// the app id; the log switch, test ads and test devices are AdMob's; MAX serves no native ads
// and no rewarded interstitials.
#include "ads/NetworkSettings.h"
#include "ads/SettingsAsset.h"

namespace Tesk::Api::Ads {

class MaxSettings : public NetworkSettings, public SettingsAsset<MaxSettings> {
public:
    static std::string MissingError() { return "[Ads] MaxSettings file not found at Resources/"; }

    std::string maxSDKKey;
    bool autoRefreshBanner = true;
    int64_t position = 3;   // MAX's centred position of the medium rectangle
    bool autoRefreshMRec = true;

    std::string AppID() const { return maxSDKKey; }
    void Load(const nlohmann::ordered_json& json, const std::string& file);
};

}  // namespace Tesk::Api::Ads
