#pragma once
// What serves the ads facade when no network answers (`--ads off`) and before the boot installs
// the ads policy. No advertisement of any kind is ever ready and no banner is ever shown, which
// is an answer every caller of the facade is built to take.
#include "ads/AdsSource.h"

namespace Tesk::Api::Ads {

class NoAds : public AdsSource {
public:
    bool HasRewardVideo() override { return false; }
    void ShowRewardVideo(const std::string&, std::function<void()>, std::function<void()> closed) override {
        if (closed) closed();
    }
    bool HasInterstitial() override { return false; }
    void ShowInterstitial(const std::string&, bool, std::function<void()> closed) override {
        if (closed) closed();
    }
    bool HasAOA() override { return false; }
    bool AoaOpenEnable() override { return false; }
    bool AoaOpenFirstInstallEnable() override { return false; }
    void ShowAOA(const std::string&, std::function<void()> closed) override {
        if (closed) closed();
    }
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    bool IsBannerOnBottom() override { return true; }
    float BannerHeight() override { return 0; }
    bool IsAdShowing() override { return false; }
};

}  // namespace Tesk::Api::Ads
