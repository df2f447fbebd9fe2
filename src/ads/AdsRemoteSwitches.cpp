#include "ads/AdsRemoteSwitches.h"

#include <array>
#include <string>

#include "tesk/remote/RemoteConfig.h"

namespace Tesk::Api::Ads {
namespace {

using namespace std::string_literals;

// The policy's keys in its registration order, then the consent gate's and the rate prompt's.
const std::array<RemoteSwitch, 23>& Table() {
    static const std::array<RemoteSwitch, 23> table{{
        {"admob_UMP_enable", true},  // ads policy: AdmobSettings.EnableUMP
        {"ad_test_devices_android", ""s},  // ads policy: AdmobSettings.TestDevice_android
        {"ad_test_devices_ios", ""s},  // ads policy: AdmobSettings.TestDevice_iOS
        {"ad_resume_enable", true},  // ads policy: adsResumeEnable
        {"ad_resume_from_played_times", int64_t{0}},  // ads policy: adsResumeFromPlayedTime
        {"ad_resume_capping", int64_t{0}},  // ads policy: adsResumeCapping (seconds)
        {"ad_aoa_openapp_first_install", false},  // ads policy: AoaOpenFirstInstallEnable
        {"ad_aoa_openapp", true},  // ads policy: AoaOpenEnable
        {"ad_aoa_resume", true},  // ads policy: AoaResumeEnable
        {"use_banner", true},  // ads policy: UseBannerAd (false destroys the banner)
        {"banner_collapsible_enable", true},  // ads policy: AdmobSettings.UseBannerCollapsible
        {"banner_collapsible_fallback_enable", false},  // ads policy: AdmobSettings.CollapsibleFallbackEnable
        {"banner_collapsible_auto_refresh", false},  // ads policy: AdmobSettings.CollapsibleAutoRefresh
        {"banner_collapsible_reload_interval", int64_t{30}},  // ads policy: AdmobSettings.CollapsibleReloadInterval (seconds)
        {"ad_inter_from_played_times", int64_t{0}},  // ads policy: AdmobSettings.InterFromPlayTimes
        {"use_interstitial", true},  // ads policy: UseInterstitialAd
        {"ad_inter_resume", true},  // ads policy: InterResumeEnable
        {"ad_inter_capping", int64_t{0}},  // ads policy: InterCapping (seconds)
        {"ad_inter_after_reward_capping", int64_t{0}},  // ads policy: InterAfterRewardCapping (seconds)
        {"ad_log_enable", false},  // consent gate: AdmobSettings.EnableLog
        {"ad_test_enable", false},  // consent gate: AdmobSettings.UseTestAd
        {"rating_popup", true},  // rate prompt: whether it may show
        {"rating_location", int32_t{5}},  // rate prompt: the call count at which it shows
    }};
    return table;
}

}  // namespace

void AdsRemoteSwitches::Register(RemoteConfig& config) {
    for (const auto& entry : Table()) config.AddBoxedDefault(entry.key, entry.defaultValue);
}

}  // namespace Tesk::Api::Ads
