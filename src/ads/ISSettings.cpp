/*
 * Fills the settings' fields from a JSON document by pairing each key with the member that
 * receives it.
 */
#include "ads/ISSettings.h"

namespace Tesk::Api::Ads {

void ISSettings::Load(const nlohmann::ordered_json& json, const std::string& file) {
    // These calls only note the pairs; the document is first handed over in Read, which must
    // therefore stay last.
    FieldReader r;
    r.Bool("UseVersion770", UseVersion770);
    r.Text("TestDevice_android", TestDevice_android);
    r.Text("TestDevice_iOS", TestDevice_iOS);
    r.Text("appKey_android", appKey_android);
    r.Text("appKey_iOS", appKey_iOS);
    r.Bool("useBannerAd", useBannerAd);
    // Keys must match the document's spelling, not the member's: "BannerSize" goes into
    // bannerSize.
    r.Whole("BannerSize", bannerSize);
    r.Bool("useBannerCollapsible", useBannerCollapsible);
    r.Bool("showBannerOnBottom", showBannerOnBottom);
    r.Bool("useMRecAd", useMRecAd);
    r.Bool("showMRecOnBottom", showMRecOnBottom);
    r.Whole("MRecSize", MRecSize);
    r.Bool("useInterstitialAd", useInterstitialAd);
    r.Bool("interResumeEnable", interResumeEnable);
    r.Whole("interCapping", interCapping);
    r.Whole("interAfterRewardCapping", interAfterRewardCapping);
    r.Bool("useRewardVideoAd", useRewardVideoAd);
    r.Read(json, file, "ISSettings");
}

}  // namespace Tesk::Api::Ads
