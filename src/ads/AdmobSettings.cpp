/*
 * Picks the AdMob ids for the running platform and loads the settings they come from. Each unit
 * getter applies the same order: a format switched off gives an empty id, then UseTestAd gives the
 * sample unit, and otherwise the configured id for the platform is used. Callers can therefore
 * read an empty id as "do not use this format". Load() fills the fields, and TestDevices() turns
 * one of them into a list when first asked.
 */
#include "ads/AdmobSettings.h"

#include <algorithm>

#include "tesk/TeskConfig.h"

namespace Tesk::Api::Ads {
namespace {

// AdMob's published sample units: Android, iOS.
struct Sample {
    const char* android;
    const char* ios;
    // Anything that is not Android gets the iOS id. The choice is made at each call, so the table
    // itself can stay constexpr.
    std::string Pick() const { return TeskConfig::isAndroid ? android : ios; }
};
constexpr Sample SampleApp{"ca-app-pub-3940256099942544~3347511713", "ca-app-pub-3940256099942544~1458002511"};
constexpr Sample SampleAOA{"ca-app-pub-3940256099942544/9257395921", "ca-app-pub-3940256099942544/5575463023"};
constexpr Sample SampleInter{"ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/4411468910"};
constexpr Sample SampleReward{"ca-app-pub-3940256099942544/5224354917", "ca-app-pub-3940256099942544/1712485313"};
constexpr Sample SampleRewardInter{"ca-app-pub-3940256099942544/5354046379", "ca-app-pub-3940256099942544/6978759866"};
constexpr Sample SampleBanner{"ca-app-pub-3940256099942544/2014213617", "ca-app-pub-3940256099942544/2934735716"};

}  // namespace

// The app id has no format switch, so unlike the unit ids it is never blanked by one.
std::string AdmobSettings::AppID() const { return UseTestAd ? SampleApp.Pick() : Platform(appID_android, appID_iOS); }
std::string AdmobSettings::AOAID() const {
    return !useAOAAd ? "" : UseTestAd ? SampleAOA.Pick() : Platform(aoaTierId_Android, aoaTierId_iOS);
}
std::string AdmobSettings::BannerID() const {
    return !useBannerAd ? "" : UseTestAd ? SampleBanner.Pick() : Platform(bannerID_android, bannerID_iOS);
}
// Test mode uses the banner sample here as well; the table has no separate MRec entry.
std::string AdmobSettings::MRecID() const { return !useMRecAd ? "" : UseTestAd ? SampleBanner.Pick() : Platform(mrecID_android, mrecID_iOS); }
std::string AdmobSettings::InterstitialID() const {
    return !useInterstitialAd ? "" : UseTestAd ? SampleInter.Pick() : Platform(interstitialID_android, interstitialID_iOS);
}
std::string AdmobSettings::RewardID() const {
    return !useRewardVideoAd ? "" : UseTestAd ? SampleReward.Pick() : Platform(rewardID_android, rewardID_iOS);
}
// The switch is tested before UseTestAd, so test mode never turns a format on. With the switch on
// and no configured id, test mode still gives a non-empty id, and UseRewardedInterstitialAd() is
// then true.
std::string AdmobSettings::RewardInterID() const {
    return !useRewardInterstitialAd ? "" : UseTestAd ? SampleRewardInter.Pick() : Platform(rewardInterID_android, rewardInterID_iOS);
}

// The parsed list is kept in testDevices, and a list that is already filled is returned as it is:
// changing the source text afterwards has no effect until the list is cleared.
const std::vector<std::string>& AdmobSettings::TestDevices() {
    if (!testDevices.empty()) return testDevices;
    std::string text = Platform(TestDevice_android, TestDevice_iOS);
    // Spaces inside the text go too, not just those around commas. The unsigned char parameter
    // matters because isspace is undefined for negative values.
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
    // "A1, B2" arrives here as "A1,B2": the comma at 2 gives "A1", start moves to 3, and no
    // further comma is found, so substr takes the rest, "B2", and the loop ends. Empty text never
    // enters the loop.
    for (size_t start = 0; !text.empty();) {
        const auto comma = text.find(',', start);
        testDevices.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return testDevices;
}

// Each call ties a JSON key to a field, so the strings must match the asset's spelling, odd or
// not. The inherited Shared() adds its own to the same reader, and Read() comes last, once all of
// them are known.
void AdmobSettings::Load(const nlohmann::ordered_json& json, const std::string& file) {
    FieldReader r;
    r.Bool("TrackingPrefixWidthAds", TrackingPrefixWidthAds);
    r.Bool("EnableUMP", EnableUMP);
    r.Bool("EnableLog", EnableLog);
    r.Bool("UseTestAd", UseTestAd);
    r.Text("appID_android", appID_android);
    r.Text("appID_iOS", appID_iOS);
    r.Whole("AoaShowBeforeSceneIdx", AoaShowBeforeSceneIdx);
    r.Bool("useNativeAd", useNativeAd);
    r.Text("nativeId_Android", nativeId_Android);
    r.Text("nativeId_iOS", nativeId_iOS);
    r.Bool("PreloadNativeAd", PreloadNativeAd);
    r.Bool("useBannerCollapsible", useBannerCollapsible);
    r.Bool("CollapsibleFallbackEnable", CollapsibleFallbackEnable);
    r.Bool("CollapsibleAutoRefresh", CollapsibleAutoRefresh);
    r.Whole("CollapsibleReloadInterval", CollapsibleReloadInterval);
    r.Whole("InterFromPlayTimes", InterFromPlayTimes);
    r.Bool("useRewardInterstitialAd", useRewardInterstitialAd);
    r.Text("rewardInterID_android", rewardInterID_android);
    r.Text("rewardInterID_iOS", rewardInterID_iOS);
    Shared(r);
    r.Read(json, file, "AdmobSettings");
}

}  // namespace Tesk::Api::Ads
