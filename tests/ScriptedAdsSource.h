/*
 * Stands in for an ad network without displaying anything: a show notes its placement in `shown`
 * and parks the callbacks in `earned` and `closed`. Code under test therefore waits until the test
 * calls them. A later show replaces `closed`, so a test that still needs an earlier ad's callbacks
 * must copy them first.
 */
#pragma once
// An ads source for tests: answers as told and keeps the callbacks of the last show, for the test
// to fire (AdsManager::SetSource takes it).
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsSource.h"

namespace testads {

class ScriptedSource : public Tesk::Api::Ads::AdsSource {
public:
    bool rewardReady = true;
    std::function<void()> earned, closed;
    std::vector<std::string> shown;

    bool HasRewardVideo() override { return rewardReady; }
    void ShowRewardVideo(const std::string& placement, std::function<void()> e, std::function<void()> c) override {
        shown.push_back(placement);
        earned = std::move(e);
        closed = std::move(c);
    }
    bool HasInterstitial() override { return true; }
    void ShowInterstitial(const std::string& placement, bool, std::function<void()> c) override {
        shown.push_back(placement);
        closed = std::move(c);
    }
    bool HasAOA() override { return true; }
    bool AoaOpenEnable() override { return true; }
    bool AoaOpenFirstInstallEnable() override { return false; }
    void ShowAOA(const std::string& placement, std::function<void()> c) override {
        shown.push_back(placement);
        closed = std::move(c);
    }
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    bool IsBannerOnBottom() override { return false; }
    float BannerHeight() override { return 50; }
    // Calling `closed` does not empty it, so once a show has left a close callback here this stays
    // true, even after the test has closed the ad.
    bool IsAdShowing() override { return !!closed; }
};

}  // namespace testads
